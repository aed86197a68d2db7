// MM_Field: value management, text-map conversions and self-description of a meta field.
#include "MM_Field.h"

#include "MM_Class.h"

MM_Field::MM_Field(const std::string& name) : mName(name), mMetaValues(COM_Array<MM_Value>::New()) {
    setType("MM_Field");
}

MM_Field::~MM_Field() {
    resetMetaValues();
    mMetaValues->Delete();
}

void MM_Field::addToMetaValues(MM_Value& value) {
    if (!mMetaValues->exists(value))
        mMetaValues->add(value);
}

void MM_Field::addToMetaValues(MM_Value* value) {
    if (value != nullptr)
        addToMetaValues(*value);
}

void MM_Field::removeFromMetaValues(MM_Value& value) {
    if (mMetaValues->exists(value))
        mMetaValues->remove(value);
}

void MM_Field::removeFromMetaValues(MM_Value* value) {
    if (value != nullptr)
        removeFromMetaValues(*value);
}

void MM_Field::resetMetaValues() {
    mMetaValues->setSize(0);
}

void MM_Field::appendValue(const std::string& key, const std::string& text) {
    MM_Value* value = MM_Value::New();
    value->setKey(key);
    value->setValue(text);
    addNewValue(*value);
    value->Delete();
}

void MM_Field::setMetaValues(const MM_Object& object) {
    appendValue(std::string(), object.getIdentityString());
}

void MM_Field::setMetaValues(const MM_Object* object) {
    if (object != nullptr)
        setMetaValues(*object);
}

void MM_Field::setMetaValues(const std::map<std::string, std::string>& values) {
    for (const auto& [key, text] : values)
        appendValue(key, text);
}

void MM_Field::getFromMetaValue(std::string& value) const {
    if (getCardinality() > 0)
        value = mMetaValues->get(0)->getValue();
}

void MM_Field::getFromMetaValue(std::string* value) const {
    if (value != nullptr)
        getFromMetaValue(*value);
}

void MM_Field::getFromMetaValues(COM_Array<COM_String>& values) const {
    values.setSize(0);
    for (unsigned long i = 0; i < getCardinality(); ++i) {
        COM_String* text = COM_String::New(mMetaValues->get(i)->getValue());
        values.add(text);
        text->Delete();
    }
}

void MM_Field::getFromMetaValues(COM_Array<COM_String>* values) const {
    if (values != nullptr)
        getFromMetaValues(*values);
}

void MM_Field::getFromMetaValues(std::map<std::string, std::string>& values) const {
    values.clear();
    for (unsigned long i = 0; i < getCardinality(); ++i) {
        const MM_Value* value = mMetaValues->get(i);
        values[value->getKey()] = value->getValue();
    }
}

std::string MM_Field::toString() const {
    std::string text = mName;
    for (unsigned long i = 0; i < getCardinality(); ++i)
        text += "\t " + COM_Integer::toString(static_cast<std::int32_t>(i)) + ":" +
                mMetaValues->get(i)->toString() + "\n";
    return text;
}

void MM_Field::saveToMetaClass(MM_Class& mclass) const {
    mclass.addAttributeToMetaFields("mName", mName);
    mclass.addAssociationToMetaFields("mValues", *mMetaValues);
}

void MM_Field::loadFromMetaClass(const MM_Class& mclass) {
    mclass.getAttributeFromMetaFields("mName", &mName);
    mclass.getAssociationFromMetaFields("mValues", *mMetaValues);
}
