// MM_Package: the class registry of a document with its back-link rule, and the making of
// objects from meta classes through the object cache.
#include "MM_Package.h"

#include <cstdio>
#include <vector>

namespace {
void print(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}
} // namespace

MM_Package::MM_Package()
    : mMetaClasses(COM_Map<std::string, MM_Class>::New()),
      mInstanciatedClasses(COM_Map<std::string, MM_Object>::New()) {
    setType("MM_Package");
}

MM_Package::~MM_Package() {
    // The classes have left by now: the package is freed only when its classes are its last
    // holders, after resetInverseAgregatedObjects let them go.
    mMetaClasses->Delete();
    resetInstanciatedClasses();
    mInstanciatedClasses->Delete();
}

unsigned long MM_Package::getInverseAgregatedObjectsCount() const {
    return mAttachedClassesCount;
}

bool MM_Package::addToMetaClasses(MM_Class& mclass) {
    const std::string id = mclass.getId();
    if (id.empty()) {
        print("WARNING id of meta class " + mclass.getIdentityString() +
              " is empty !! can not be added to the package.\n");
        print("Set the id of the class to the instance class id it refers.\n");
        return false;
    }
    if (mMetaClasses->get(id) != nullptr)
        return false;
    mMetaClasses->put(id, mclass);
    mclass.setMetaPackage(*this);
    return true;
}

bool MM_Package::addToMetaClasses(MM_Class* mclass) {
    return mclass != nullptr && addToMetaClasses(*mclass);
}

void MM_Package::setRootMetaClass(MM_Class& mclass) {
    addToMetaClasses(mclass);
    mRootMetaClassId = mclass.getId();
}

void MM_Package::setRootMetaClass(MM_Class* mclass) {
    if (mclass != nullptr)
        setRootMetaClass(*mclass);
}

void MM_Package::removeFromMetaClasses(MM_Class& mclass) {
    removeEntry(mclass.getId());
}

void MM_Package::removeFromMetaClasses(MM_Class* mclass) {
    if (mclass != nullptr)
        removeFromMetaClasses(*mclass);
}

void MM_Package::removeEntry(const std::string& id) {
    MM_Class* stored = mMetaClasses->get(id);
    if (stored == nullptr)
        return;
    stored->addReference(this);
    // Leaving the package drops the class's own entry; the removal below then only matters
    // for a class that was not stored under its id.
    if (stored->getMetaPackage() == this)
        stored->resetMetaPackage();
    mMetaClasses->remove(id);
    stored->subReference(this);
}

void MM_Package::forgetMetaClass(const MM_Class& mclass) {
    const std::string id = mclass.getId();
    if (mMetaClasses->get(id) == &mclass) {
        mMetaClasses->remove(id);
        return;
    }
    // Only a class whose id was changed after it joined gets here.
    for (const std::string& key : mMetaClasses->keys())
        if (mMetaClasses->get(key) == &mclass)
            mMetaClasses->remove(key);
}

void MM_Package::removeAllMetaClasses() {
    const std::vector<std::string> ids = mMetaClasses->keys();
    for (auto id = ids.rbegin(); id != ids.rend(); ++id)
        removeEntry(*id);
}

void MM_Package::resetMetaClasses() {
    mRootMetaClassId.clear();
    removeAllMetaClasses();
}

void MM_Package::getMetaClasses(COM_Array<MM_Class>& classes) const {
    mMetaClasses->values(classes);
}

MM_Class* MM_Package::getRootMetaClass() const {
    return mMetaClasses->get(mRootMetaClassId);
}

MM_Class* MM_Package::getFromMetaClasses(const std::string& id) const {
    return mMetaClasses->get(id);
}

MM_Object* MM_Package::getFromInstanciatedClasses(const std::string& id) const {
    return mInstanciatedClasses->get(id);
}

void MM_Package::addToInstanciatedClasses(const std::string& id, MM_Object& obj) {
    mInstanciatedClasses->put(id, obj);
}

void MM_Package::addToInstanciatedClasses(const std::string& id, MM_Object* obj) {
    if (obj != nullptr)
        addToInstanciatedClasses(id, *obj);
}

void MM_Package::removeFromInstanciatedClasses(const std::string& id) {
    mInstanciatedClasses->remove(id);
}

void MM_Package::resetInstanciatedClasses() {
    const std::vector<std::string> ids = mInstanciatedClasses->keys();
    for (auto id = ids.rbegin(); id != ids.rend(); ++id)
        removeFromInstanciatedClasses(*id);
}

MM_Object* MM_Package::NewInstanceFromMetaClass(const MM_Class& mclass) {
    const std::string id = mclass.getId();
    if (MM_Object* cached = mInstanciatedClasses->get(id)) {
        cached->addReference(this);
        return cached;
    }
    if (mInstanciationDepth >= MAX_INSTANCIATION_DEPTH)
        return nullptr;
    struct Level {
        unsigned& depth;
        explicit Level(unsigned& d) : depth(d) { ++depth; }
        ~Level() { --depth; }
    } level(mInstanciationDepth);

    COM_Array<MM_Object>* parameters = COM_Array<MM_Object>::New();
    for (const std::string& parameterId : mclass.getNewParameters()) {
        if (const MM_Class* parameterClass = getFromMetaClasses(parameterId)) {
            if (MM_Object* parameter = NewInstanceFromMetaClass(*parameterClass)) {
                parameters->add(parameter);
                parameter->Delete();
            }
        }
    }
    MM_Object* object = NewInstance(mclass.getName(), *parameters);
    parameters->Delete();
    if (object == nullptr)
        return nullptr;
    // Cached before it loads: whatever refers back to this id while it loads gets this object.
    addToInstanciatedClasses(id, *object);
    object->loadFromMetaClass(mclass);
    return object;
}

std::string MM_Package::toString() const {
    std::string text = getIdentityString() + " Root:" + mRootMetaClassId + "\n";
    for (const std::string& id : mMetaClasses->keys())
        text += (*mMetaClasses)[id].toString() + "\n";
    return text;
}

void MM_Package::saveToMetaClass(MM_Class& mclass) const {
    mclass.addAssociationToMetaFields("mMetaClasses", *mMetaClasses);
}

void MM_Package::loadFromMetaClass(const MM_Class& mclass) {
    // The classes read back are stored under their own ids and join this package, so that
    // every class the package holds also holds its back-reference and the count of
    // back-links stays exact whatever keys the document gave them.
    removeAllMetaClasses();
    COM_Map<std::string, MM_Class>* classes = COM_Map<std::string, MM_Class>::New();
    mclass.getAssociationFromMetaFields("mMetaClasses", *classes);
    for (const std::string& key : classes->keys())
        addToMetaClasses((*classes)[key]);
    classes->Delete();
}
