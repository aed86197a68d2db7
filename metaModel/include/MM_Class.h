// MM_Class: the persisted form of one object (class name, identity string, one field per
// persistent member) and the member save and load templates every persistable class uses.
#pragma once

#include "COM_Array.h"
#include "COM_Map.h"
#include "COM_String.h"
#include "MM_Field.h"
#include "MM_Object.h"

#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <vector>

class MM_Package;

class MM_Class : public virtual MM_Object {
public:
    static MM_Class* New() { return new MM_Class(); }
    /// A class describing object: its identity string as id, its class name as name.
    static MM_Class* New(const MM_Object& object) { return new MM_Class(object); }

    void setName(const std::string& name) { mName = name; }
    void setId(const std::string& id) { mId = id; }
    std::string getName() const { return mName; }
    std::string getId() const { return mId; }
    MM_Package* getMetaPackage() const { return mMetaPackage; }
    std::vector<std::string> getNewParameters() const { return mNewParameters; }

    COM_Map<std::string, MM_Field>& getMetaFields() {
        unpack();
        return *mMetaFields;
    }
    const COM_Map<std::string, MM_Field>& getMetaFields() const {
        unpack();
        return *mMetaFields;
    }
    /// fields = the fields in ascending name order.
    void getMetaFields(COM_Array<MM_Field>& fields) const;
    /// The field stored under name, or null.
    MM_Field* getFromMetaFields(const std::string& name) const;

    /// Stores field under its name; an empty name is refused with a warning, and the first
    /// field of a name stays.
    void addToMetaFields(MM_Field& field);
    void addToMetaFields(MM_Field* field);
    void removeFromMetaFields(MM_Field& field);
    void removeFromMetaFields(MM_Field* field);
    void resetMetaFields();
    /// Replaces the fields by those of the array.
    void setMetaFields(const COM_Array<MM_Field>& fields);
    void setMetaFields(const COM_Array<MM_Field>* fields);

    /// Names object among the objects to hand to the constructor on re-creation.
    void addToNewParameters(const MM_Object& object);
    void addToNewParameters(const MM_Object* object);
    void resetNewParameters() { mNewParameters.clear(); }

    /// Joins package. The class belongs to it only while the package holds it under its id;
    /// then, and only then, the class holds one counted reference on the package.
    void setMetaPackage(MM_Package& package);
    void setMetaPackage(MM_Package* package);
    /// Leaves the package; may free this class when the package was its only holder.
    void resetMetaPackage();

    // Attribute writers: one field named name holding the value(s) in their text form.
    template <MM_FieldValue T>
    void addAttributeToMetaFields(const std::string& name, const T& value) {
        addAttributeToMetaFields(name, std::vector<T>(1, value));
    }
    template <MM_FieldValue T>
    void addAttributeToMetaFields(const std::string& name, const std::vector<T>& values) {
        if (name.empty()) {
            // Refused with the warning of addToMetaFields, which names the field object.
            MM_Field* field = MM_Field::New(name);
            addToMetaFields(*field);
            field->setMetaValues(values);
            field->Delete();
            return;
        }
        // The first field of a name stays, as in addToMetaFields.
        if (!hasMetaField(name)) {
            mPackedFields.push_back({mPackedEnds.size(), values.size()});
            appendPackedText(name);
            for (const T& value : values)
                appendPackedText(MM_Field::toText(value));
        }
        skipFieldIdentityNumbers(values.size());
    }
    template <MM_FieldValue T>
    void addAttributeToMetaFields(const std::string& name, const std::vector<T>* values) {
        if (values != nullptr)
            addAttributeToMetaFields(name, *values);
    }
    void addAttributeToMetaFields(const std::string& name,
                                  const std::map<std::string, std::string>& values);

    // Association writers: a field naming the object(s) by identity string; each object not
    // yet in the package then describes itself there as a class of its own.
    void addAssociationToMetaFields(const std::string& name, const MM_Object& object);
    /// A null object writes no field.
    void addAssociationToMetaFields(const std::string& name, const MM_Object* object);
    /// Null elements are skipped.
    template <class T>
    void addAssociationToMetaFields(const std::string& name, const COM_Array<T>& objects) {
        MM_Field* field = MM_Field::New(name);
        addToMetaFields(*field);
        field->setMetaValues(objects);
        field->Delete();
        for (unsigned long i = 0; i < objects.size(); ++i)
            if (const T* object = objects.get(i))
                saveAssociatedObject(*object);
    }
    template <class T>
    void addAssociationToMetaFields(const std::string& name, const COM_Array<T>* objects) {
        if (objects != nullptr)
            addAssociationToMetaFields(name, *objects);
    }
    template <MM_FieldValue K, class V>
    void addAssociationToMetaFields(const std::string& name, const COM_Map<K, V>& objects) {
        MM_Field* field = MM_Field::New(name);
        addToMetaFields(*field);
        field->setMetaValues(objects);
        field->Delete();
        for (const K& key : objects.keys())
            if (const V* object = objects.get(key))
                saveAssociatedObject(*object);
    }
    template <MM_FieldValue K, class V>
    void addAssociationToMetaFields(const std::string& name, const COM_Map<K, V>* objects) {
        if (objects != nullptr)
            addAssociationToMetaFields(name, *objects);
    }

    // Attribute readers: a missing field prints a line and leaves the member as it was.
    /// member = the first value; no value leaves it unchanged.
    template <MM_FieldValue T>
    void getAttributeFromMetaFields(const std::string& name, T* member) const {
        if (member == nullptr)
            return;
        const MM_Field* field = getFromMetaFields(name);
        if (field == nullptr) {
            print("no attribute " + name + " stored in class " + mName + ".\n");
            return;
        }
        if (field->getCardinality() == 0)
            return;
        std::string text;
        field->getFromMetaValue(text);
        MM_Field::castValue(*member, text);
    }
    template <MM_FieldValue T>
    void getAttributeFromMetaFields(const std::string& name, T& member) const {
        getAttributeFromMetaFields(name, &member);
    }
    template <MM_FieldValue T>
    void getAttributeFromMetaFields(const std::string& name, std::vector<T>& values) const {
        const MM_Field* field = getFromMetaFields(name);
        if (field == nullptr) {
            print("no field of name " + name + " stored in class " + mName + ". \n");
            return;
        }
        field->getFromMetaValues(values);
    }
    template <MM_FieldValue T>
    void getAttributeFromMetaFields(const std::string& name, std::vector<T>* values) const {
        if (values != nullptr)
            getAttributeFromMetaFields(name, *values);
    }
    void getAttributeFromMetaFields(const std::string& name,
                                    std::map<std::string, std::string>& values) const;
    void getAttributeFromMetaFields(const std::string& name,
                                    std::map<std::string, std::string>* values) const;

    // Association readers: objects are made through the package, one per identity.
    /// The object named by the field's first value, or null. The caller receives one counted
    /// reference and releases it once it has stored the object.
    MM_Object* getAssociationFromMetaFields(const std::string& name) const;
    /// objects = the objects named by the field that are T, in value order; only the first
    /// `most` values are read.
    template <class T>
    void getAssociationFromMetaFields(
        const std::string& name, COM_Array<T>& objects,
        unsigned long most = std::numeric_limits<unsigned long>::max()) const {
        objects.setSize(0);
        if (mMetaPackage == nullptr) {
            print("no associated packages \n");
            return;
        }
        const MM_Field* field = getFromMetaFields(name);
        if (field == nullptr) {
            print("no association " + name + " stored in class " + mName + ".\n");
            return;
        }
        const unsigned long count = std::min(field->getCardinality(), most);
        for (unsigned long i = 0; i < count; ++i) {
            const std::string id = field->getValueText(i);
            bool stored = false;
            MM_Object* object = instanceFromMetaPackage(id, stored);
            if (!stored)
                continue;
            if (T* typed = dynamic_cast<T*>(object))
                objects.add(typed);
            else
                printNoInstance(id);
            if (object != nullptr)
                object->Delete();
        }
    }
    template <class T>
    void getAssociationFromMetaFields(const std::string& name, COM_Array<T>* objects) const {
        if (objects != nullptr)
            getAssociationFromMetaFields(name, *objects);
    }
    /// objects = the objects named by the field that are V, under the keys of their values.
    template <MM_FieldValue K, class V>
    void getAssociationFromMetaFields(const std::string& name, COM_Map<K, V>& objects) const {
        objects.clear();
        if (mMetaPackage == nullptr) {
            print("package null \n");
            return;
        }
        const MM_Field* field = getFromMetaFields(name);
        if (field == nullptr) {
            print("no association of name " + name + " stored in class " + mName + ".\n");
            return;
        }
        COM_Map<K, COM_String>* ids = COM_Map<K, COM_String>::New();
        field->getFromMetaValues(*ids);
        for (const K& key : ids->keys()) {
            const std::string id = (*ids)[key].getString();
            bool stored = false;
            MM_Object* object = instanceFromMetaPackage(id, stored);
            if (!stored)
                continue;
            if (V* typed = dynamic_cast<V*>(object))
                objects.put(key, typed);
            else
                printNoInstance(id);
            if (object != nullptr)
                object->Delete();
        }
        ids->Delete();
    }
    template <MM_FieldValue K, class V>
    void getAssociationFromMetaFields(const std::string& name, COM_Map<K, V>* objects) const {
        if (objects != nullptr)
            getAssociationFromMetaFields(name, *objects);
    }

    void loadFromMetaClass(const MM_Class& mclass) override;
    void saveToMetaClass(MM_Class& mclass) const override;
    /// Identity string, " id:", id, " name:", name and a line feed, then each field after a tab.
    std::string toString() const override;

protected:
    MM_Class();
    explicit MM_Class(const MM_Object& object);
    MM_Class(const MM_Class&) = delete;
    MM_Class& operator=(const MM_Class&) = delete;
    ~MM_Class() override;

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

private:
    friend class MM_Parser;

    /// A field written by an attribute writer, kept as the place of its name and value texts
    /// in mPackedTexts until a field object is asked for: a document describes one
    /// class per small matrix of a grid, and three field objects with their value arrays
    /// each would cost several times the texts they hold.
    struct PackedField {
        /// Index in mPackedEnds of the field's name; its values follow it.
        std::size_t first;
        std::size_t count;
    };
    void appendPackedText(const std::string& text) {
        mPackedTexts += text;
        mPackedEnds.push_back(mPackedTexts.size());
    }
    /// Gives back what the packed fields reserved for growth, once the class is filled: a
    /// document holds as many classes as a grid has vertices.
    void trimPackedFields();
    /// Text i of mPackedTexts (a field's name or one of its values).
    std::string getPackedText(std::size_t i) const;

    /// Whether a field of name is stored, in either form.
    bool hasMetaField(const std::string& name) const;
    /// The identity numbers the field object of count values would have taken (the field,
    /// its value array and one per value), so that the objects made afterwards, and the
    /// identity strings they write in documents, are numbered as they were with field objects.
    static void skipFieldIdentityNumbers(std::size_t count);
    /// Turns the packed fields into field objects (with their values still in text form).
    /// The new objects take identity numbers of their own.
    void unpack() const;
    /// Offers a class for object to the package; when accepted, object fills it.
    void saveAssociatedObject(const MM_Object& object);
    /// The package's object for id, with one reference for the caller, or null. stored tells
    /// whether the package holds a class of that id (when not, the line is printed here).
    MM_Object* instanceFromMetaPackage(const std::string& id, bool& stored) const;
    void printNoInstance(const std::string& id) const;
    static void print(const std::string& text);

    std::string mName;
    std::string mId;
    std::vector<std::string> mNewParameters;
    /// Counted while set.
    MM_Package* mMetaPackage = nullptr;
    /// Owned; holds one reference on each field, stored under the field's name. A name is
    /// either here or among the packed fields, never in both.
    COM_Map<std::string, MM_Field>* mMetaFields;
    /// The packed fields in the order written; their names and value texts end to end, and
    /// where each text ends.
    mutable std::vector<PackedField> mPackedFields;
    mutable std::string mPackedTexts;
    mutable std::vector<std::size_t> mPackedEnds;
};
