// MM_Class: field management, the package link, the single-object association writer and
// reader, and the self-description of a meta class.
#include "MM_Class.h"

#include "MM_Package.h"

#include <cstdio>

void MM_Class::print(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

// Starts with no fields, no package and an empty id; a package refuses the class until an id is
// set.
MM_Class::MM_Class() : mMetaFields(COM_Map<std::string, MM_Field>::New()) {
    setType("MM_Class");
}

// Describes object by its class name and identity string alone. Its content is written later, when
// saveToMetaClass of the object is called with this class.
MM_Class::MM_Class(const MM_Object& object) : MM_Class() {
    mName = object.getClassName();
    mId = object.getIdentityString();
}

MM_Class::~MM_Class() {
    resetMetaFields();
    mMetaFields->Delete();
    mNewParameters.clear();
    // A class is destroyed only once no package holds it, and a package holds every class
    // that belongs to it; this link can only be left over when the package's class map was
    // changed behind its back, and the reference must not outlive the class.
    if (mMetaPackage != nullptr) {
        MM_Package* package = mMetaPackage;
        mMetaPackage = nullptr;
        // The count falls before the reference is released, because subReference may free the
        // package and nothing of it can be touched afterwards.
        --package->mAttachedClassesCount;
        package->subReference(this);
    }
}

void MM_Class::getMetaFields(COM_Array<MM_Field>& fields) const {
    unpack();
    mMetaFields->values(fields);
}

// Null when no field has this name. The callers here use the result without releasing it, so it
// stays owned by the map.
MM_Field* MM_Class::getFromMetaFields(const std::string& name) const {
    unpack();
    return mMetaFields->get(name);
}

// Looks through the packed names without unpacking, so that testing for a duplicate, as
// addToMetaFields does, creates no field objects. Object fields and packed fields can therefore
// exist side by side, with names unique across both.
bool MM_Class::hasMetaField(const std::string& name) const {
    if (mMetaFields->get(name) != nullptr)
        return true;
    for (const PackedField& field : mPackedFields)
        if (getPackedText(field.first) == name)
            return true;
    return false;
}

// Gives back spare capacity once a class has been written in full; saveAssociatedObject calls it
// for that reason.
void MM_Class::trimPackedFields() {
    mPackedFields.shrink_to_fit();
    mPackedTexts.shrink_to_fit();
    mPackedEnds.shrink_to_fit();
}

// mPackedEnds holds the end offset of each text in mPackedTexts, and a text starts where the one
// before it ends. A field "age" with the value "42" gives "age42" and the ends 3 and 5: text 0 is
// "age", text 1 starts at 3 and is "42". i must be below the number of ends.
std::string MM_Class::getPackedText(std::size_t i) const {
    const std::size_t start = i == 0 ? 0 : mPackedEnds[i - 1];
    return mPackedTexts.substr(start, mPackedEnds[i] - start);
}

void MM_Class::skipFieldIdentityNumbers(std::size_t count) {
    COM_Object::skipIdentityNumbers(static_cast<std::uint32_t>(2 + count));
}

// Turns each packed field into an MM_Field in the map. Methods that hand out or remove field
// objects call it first, since the map alone does not know the packed ones. It is const because
// the content stays the same and only its form changes.
void MM_Class::unpack() const {
    if (mPackedFields.empty())
        return;
    // The list is taken out first, so the class no longer counts as packed; the texts and ends
    // must stay until the loop has read them.
    const std::vector<PackedField> fields = std::move(mPackedFields);
    mPackedFields.clear();
    for (const PackedField& packed : fields) {
        const std::string name = getPackedText(packed.first);
        MM_Field* field = MM_Field::New(name);
        // The values keep their text form inside the field.
        const std::size_t start = mPackedEnds[packed.first];
        // Offsets are made relative to the end of the name: for "age42" with the ends 3 and 5,
        // start is 3 and the field gets the text "42" with the end 2.
        for (std::size_t i = 1; i <= packed.count; ++i)
            field->mPackedEnds.push_back(mPackedEnds[packed.first + i] - start);
        field->mPackedTexts =
            mPackedTexts.substr(start, mPackedEnds[packed.first + packed.count] - start);
        mMetaFields->put(name, field);
        field->Delete();
    }
    mPackedTexts.clear();
    mPackedEnds.clear();
}

// The first field of a name wins: a later one is ignored without a message, and an empty name is
// refused with a warning. The caller is not told of either and keeps its own reference in both
// cases.
void MM_Class::addToMetaFields(MM_Field& field) {
    const std::string name = field.getName();
    if (name.empty()) {
        print("WARNING id of meta field " + field.getIdentityString() +
              " is empty !! can not be added to the class fields.\n");
        print("Set the id of the field to the instance class field name it refers.\n");
        return;
    }
    if (hasMetaField(name))
        return;
    mMetaFields->put(name, field);
}

void MM_Class::addToMetaFields(MM_Field* field) {
    if (field != nullptr)
        addToMetaFields(*field);
}

// The entry is found by name, not by object, so a stored field with the same name is removed even
// if it is another object.
void MM_Class::removeFromMetaFields(MM_Field& field) {
    unpack();
    mMetaFields->remove(field.getName());
}

void MM_Class::removeFromMetaFields(MM_Field* field) {
    if (field != nullptr)
        removeFromMetaFields(*field);
}

void MM_Class::resetMetaFields() {
    mPackedFields.clear();
    mPackedTexts.clear();
    mPackedEnds.clear();
    // The names are copied because the map changes while its entries are removed.
    const std::vector<std::string> names = mMetaFields->keys();
    for (auto name = names.rbegin(); name != names.rend(); ++name)
        mMetaFields->remove(*name);
}

void MM_Class::setMetaFields(const COM_Array<MM_Field>& fields) {
    // Keeps the fields alive while the old ones go, in case both lists share some.
    COM_Array<MM_Field>* kept = COM_Array<MM_Field>::New(fields);
    resetMetaFields();
    for (unsigned long i = 0; i < kept->size(); ++i)
        addToMetaFields(kept->get(i));
    kept->Delete();
}

void MM_Class::setMetaFields(const COM_Array<MM_Field>* fields) {
    if (fields != nullptr)
        setMetaFields(*fields);
}

// Only the identity string is kept, with no reference on the object.
// MM_Package::NewInstanceFromMetaClass looks these ids up in this order to build the parameter
// list, and leaves out an id the package does not hold.
void MM_Class::addToNewParameters(const MM_Object& object) {
    mNewParameters.push_back(object.getIdentityString());
}

void MM_Class::addToNewParameters(const MM_Object* object) {
    if (object != nullptr)
        addToNewParameters(*object);
}

// The caller needs a reference of its own on this class, since leaving the old package may drop
// the last other one. For a class not yet stored this runs twice: the outer call leaves the old
// package and stores the class, and the nested call finds it stored and makes the link.
void MM_Class::setMetaPackage(MM_Package& package) {
    if (mMetaPackage == &package)
        return;
    resetMetaPackage();
    if (package.getFromMetaClasses(mId) != this) {
        // Storing the class calls back here, and the class joins the package then; a
        // package that refuses it (empty id, or the id taken by another class) does not
        // hold it, so the class does not join.
        package.addToMetaClasses(*this);
        return;
    }
    // Link, count and reference change together; the destructor and resetMetaPackage undo all
    // three.
    mMetaPackage = &package;
    ++package.mAttachedClassesCount;
    package.addReference(this);
}

void MM_Class::setMetaPackage(MM_Package* package) {
    if (package != nullptr)
        setMetaPackage(*package);
}

void MM_Class::resetMetaPackage() {
    if (mMetaPackage == nullptr)
        return;
    MM_Package* old = mMetaPackage;
    // Cleared first, so that the class no longer counts as a member while its entry is removed.
    // The old package stays alive through the reference this class still has on it, which is
    // therefore released only after forgetMetaClass.
    mMetaPackage = nullptr;
    --old->mAttachedClassesCount;
    addReference(this); // the package may hold the last reference on this class
    old->forgetMetaClass(*this);
    old->subReference(this);
    subReference(this);
}

// If the name is already taken, the new field is not stored and its values go with it at Delete;
// the existing field keeps its own.
void MM_Class::addAttributeToMetaFields(const std::string& name,
                                        const std::map<std::string, std::string>& values) {
    MM_Field* field = MM_Field::New(name);
    addToMetaFields(*field);
    field->setMetaValues(values);
    field->Delete();
}

// A missing field prints a message and leaves values as they were; a stored one replaces their
// whole content.
void MM_Class::getAttributeFromMetaFields(const std::string& name,
                                          std::map<std::string, std::string>& values) const {
    const MM_Field* field = getFromMetaFields(name);
    if (field == nullptr) {
        print("no field of name " + name + " stored in class " + mName + ". \n");
        return;
    }
    field->getFromMetaValues(values);
}

void MM_Class::getAttributeFromMetaFields(const std::string& name,
                                          std::map<std::string, std::string>* values) const {
    if (values != nullptr)
        getAttributeFromMetaFields(name, *values);
}

void MM_Class::addAssociationToMetaFields(const std::string& name, const MM_Object& object) {
    MM_Field* field = MM_Field::New(name);
    addToMetaFields(*field);
    field->setMetaValues(object);
    field->Delete();
    saveAssociatedObject(object);
}

void MM_Class::addAssociationToMetaFields(const std::string& name, const MM_Object* object) {
    if (object != nullptr)
        addAssociationToMetaFields(name, *object);
}

// Without a package only the identity string in the field remains, and the object's content is not
// written. The class is stored before the object writes itself: if A refers to B and B back to A,
// the second A is refused by its id and the recursion stops.
void MM_Class::saveAssociatedObject(const MM_Object& object) {
    if (mMetaPackage == nullptr)
        return;
    MM_Class* mclass = MM_Class::New(object);
    // A refusal means the object is written already: that is where cycles end.
    if (mMetaPackage->addToMetaClasses(*mclass)) {
        object.saveToMetaClass(*mclass);
        mclass->trimPackedFields();
    }
    mclass->Delete();
}

// mMetaPackage must not be null. stored tells an unknown id, reported here, from a failed
// creation, which the caller reports. The caller releases the returned object.
MM_Object* MM_Class::instanceFromMetaPackage(const std::string& id, bool& stored) const {
    const MM_Class* mclass = mMetaPackage->getFromMetaClasses(id);
    stored = mclass != nullptr;
    if (!stored) {
        print("no object " + id + " stored.\n");
        return nullptr;
    }
    return mMetaPackage->NewInstanceFromMetaClass(*mclass);
}

void MM_Class::printNoInstance(const std::string& id) const {
    print("impossible to create an instance of " + id + " from class " + mName + ".\n");
}

// Reads the first value only, as the identity string of the object. Unlike a missing attribute, a
// missing field gives null without a message.
MM_Object* MM_Class::getAssociationFromMetaFields(const std::string& name) const {
    const MM_Field* field = getFromMetaFields(name);
    if (field == nullptr)
        return nullptr;
    std::string id;
    field->getFromMetaValue(id);
    if (mMetaPackage == nullptr) {
        print("no associated packages \n");
        return nullptr;
    }
    bool stored = false;
    MM_Object* object = instanceFromMetaPackage(id, stored);
    if (stored && object == nullptr)
        printNoInstance(id);
    return object;
}

std::string MM_Class::toString() const {
    std::string text = getIdentityString() + " id:" + mId + " name:" + mName + "\n";
    unpack();
    for (const std::string& name : mMetaFields->keys())
        text += "\t" + (*mMetaFields)[name].toString() + "\n";
    return text;
}

void MM_Class::saveToMetaClass(MM_Class& mclass) const {
    mclass.addAttributeToMetaFields("mName", mName);
    mclass.addAttributeToMetaFields("mId", mId);
    mclass.addAttributeToMetaFields("mNewParameters", mNewParameters);
    mclass.addAssociationToMetaFields("mMetaPackage", static_cast<const MM_Object*>(mMetaPackage));
    // The map is saved as an object of its own, so packed fields have to be in it by then.
    unpack();
    mclass.addAssociationToMetaFields("mMetaFields", *mMetaFields);
}

void MM_Class::loadFromMetaClass(const MM_Class& mclass) {
    mclass.getAttributeFromMetaFields("mName", &mName);
    // The id must be loaded before the package link, because setMetaPackage stores the class under
    // it and an empty id is refused.
    mclass.getAttributeFromMetaFields("mId", &mId);
    mclass.getAttributeFromMetaFields("mNewParameters", mNewParameters);
    if (MM_Object* object = mclass.getAssociationFromMetaFields("mMetaPackage")) {
        // An object of another type is ignored; either way the reference received with it is
        // released below.
        if (MM_Package* package = dynamic_cast<MM_Package*>(object))
            setMetaPackage(*package);
        object->Delete();
    }
    unpack(); // the loaded fields replace every field, packed ones too
    mclass.getAssociationFromMetaFields("mMetaFields", *mMetaFields);
}
