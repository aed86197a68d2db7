// MM_ClassFactory: the end of every factory chain and the three document operations.
#include "MM_ClassFactory.h"

#include "MM_Class.h"
#include "MM_Field.h"
#include "MM_Parser.h"
#include "MM_Value.h"

MM_Object* MM_ClassFactory::NewInstance(const std::string& name,
                                        const COM_Array<MM_Object>&) const {
    // Document names carry a length prefix ("8MM_Class"), hence a containment test, and
    // the longer name first since it contains the shorter.
    if (name.find("MM_ClassFactory") != std::string::npos)
        return MM_ClassFactory::New();
    if (name.find("MM_Class") != std::string::npos)
        return MM_Class::New();
    if (name.find("MM_Field") != std::string::npos)
        return MM_Field::New();
    if (name.find("MM_Value") != std::string::npos)
        return MM_Value::New();
    return nullptr;
}

int MM_ClassFactory::save(const std::string& fileName, const MM_Object& obj) {
    resetMetaClasses();
    resetInstanciatedClasses();
    MM_Class* root = MM_Class::New(obj);
    // The root is stored first, so that an object referring back to obj finds it written.
    setRootMetaClass(*root);
    obj.saveToMetaClass(*root);
    root->Delete();
    return MM_Parser::generateXMLMetaModelFile(fileName, *this);
}

int MM_ClassFactory::save(const std::string& fileName, const MM_Object* obj) {
    return obj != nullptr ? save(fileName, *obj) : -1;
}

MM_Object* MM_ClassFactory::load(const std::string& fileName) {
    read(fileName);
    if (const MM_Class* root = getRootMetaClass())
        return NewInstanceFromMetaClass(*root);
    return nullptr;
}

MM_Object* MM_ClassFactory::load(const std::string& fileName, MM_Object& obj) {
    // Loading the factory into itself would free the classes it is reading from.
    if (&obj == static_cast<MM_Object*>(this))
        return &obj;
    read(fileName);
    return fill(obj);
}

int MM_ClassFactory::read(const std::string& fileName) {
    resetMetaClasses();
    resetInstanciatedClasses();
    const int status = MM_Parser::parseXMLMetaModelFile(fileName, *this, &mReading);
    // What was read of a document too large for the memory is not kept either.
    if (mReading.outcome == MM_Parser::Reading::OVER_MEMORY)
        resetMetaClasses();
    return status;
}

bool MM_ClassFactory::holdsRootOf(const MM_Object& obj) const {
    const MM_Class* root = getRootMetaClass();
    return root != nullptr && root->getName() == obj.getClassName();
}

MM_Object* MM_ClassFactory::fill(MM_Object& obj) {
    if (&obj == static_cast<MM_Object*>(this) || !holdsRootOf(obj))
        return &obj;
    const MM_Class* root = getRootMetaClass();
    addToInstanciatedClasses(root->getId(), obj);
    obj.loadFromMetaClass(*root);
    return &obj;
}

MM_Object* MM_ClassFactory::load(const std::string& fileName, MM_Object* obj) {
    return obj != nullptr ? load(fileName, *obj) : nullptr;
}
