// MM_Field: value management, text-map conversions and self-description of a meta field.
#include "MM_Field.h"

#include "MM_Class.h"

// The value array exists from the start, even while the values are held as packed text.
MM_Field::MM_Field(const std::string& name) : mName(name), mMetaValues(COM_Array<MM_Value>::New()) {
    setType("MM_Field");
}

MM_Field::~MM_Field() {
    resetMetaValues();
    mMetaValues->Delete();
}

// Unpacking first keeps the order: values packed earlier come before the new one. A value already
// in the array is not added again.
void MM_Field::addToMetaValues(MM_Value& value) {
    unpack();
    if (!mMetaValues->exists(value))
        mMetaValues->add(value);
}

void MM_Field::addToMetaValues(MM_Value* value) {
    if (value != nullptr)
        addToMetaValues(*value);
}

void MM_Field::removeFromMetaValues(MM_Value& value) {
    unpack();
    if (mMetaValues->exists(value))
        mMetaValues->remove(value);
}

void MM_Field::removeFromMetaValues(MM_Value* value) {
    if (value != nullptr)
        removeFromMetaValues(*value);
}

// Clears both forms, since the values may be held as objects or as packed text.
void MM_Field::resetMetaValues() {
    mMetaValues->setSize(0);
    mPackedTexts.clear();
    mPackedEnds.clear();
}

// Packed values have no key, so an index in the packed range gives an empty text without creating
// any object.
std::string MM_Field::getValueKey(unsigned long i) const {
    if (i < mPackedEnds.size())
        return std::string();
    const MM_Value* value = mMetaValues->get(i);
    return value != nullptr ? value->getKey() : std::string();
}

std::string MM_Field::getValueText(unsigned long i) const {
    if (i < mPackedEnds.size()) {
        const std::size_t start = i == 0 ? 0 : mPackedEnds[i - 1];
        return mPackedTexts.substr(start, mPackedEnds[i] - start);
    }
    const MM_Value* value = mMetaValues->get(i);
    return value != nullptr ? value->getValue() : std::string();
}

// Makes one value object for each packed text, in order and with an empty key: "redblue" with the
// ends 3 and 7 gives "red" and "blue".
void MM_Field::unpack() const {
    if (mPackedEnds.empty())
        return;
    const std::string texts = std::move(mPackedTexts);
    const std::vector<std::size_t> ends = std::move(mPackedEnds);
    // A moved-from string or vector has no specified content, so both are cleared explicitly; the
    // getters take a non-empty mPackedEnds to mean packed values.
    mPackedTexts.clear();
    mPackedEnds.clear();
    std::size_t start = 0;
    for (const std::size_t end : ends) {
        MM_Value* value = MM_Value::New();
        value->setValue(texts.substr(start, end - start));
        mMetaValues->add(value);
        value->Delete();
        start = end;
    }
}

// Values stay packed as long as none has a key. Appending "ab" and "c" without keys gives "abc"
// with the ends 2 and 3; a third value with the key "k" turns both into objects and follows them.
// From then on values without a key become objects too, as the array is no longer empty. An empty
// text still counts as a value, its end repeating the one before.
void MM_Field::appendValue(const std::string& key, const std::string& text) {
    if (key.empty() && mMetaValues->size() == 0) {
        mPackedTexts += text;
        mPackedEnds.push_back(mPackedTexts.size());
        // Numbered as the value object it stands for.
        COM_Object::skipIdentityNumbers(1);
        return;
    }
    unpack();
    MM_Value* value = MM_Value::New();
    value->setKey(key);
    value->setValue(text);
    addNewValue(*value);
    value->Delete();
}

// Appends the identity string; values already present stay.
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

// A field without values leaves value unchanged, so the caller's initial content serves as the
// default.
void MM_Field::getFromMetaValue(std::string& value) const {
    if (getCardinality() > 0)
        value = getValueText(0);
}

void MM_Field::getFromMetaValue(std::string* value) const {
    if (value != nullptr)
        getFromMetaValue(*value);
}

// Keeps every value in order and drops the keys, which suits lists, where the map form would merge
// values without a key.
void MM_Field::getFromMetaValues(COM_Array<COM_String>& values) const {
    values.setSize(0);
    for (unsigned long i = 0; i < getCardinality(); ++i) {
        COM_String* text = COM_String::New(getValueText(i));
        values.add(text);
        text->Delete();
    }
}

void MM_Field::getFromMetaValues(COM_Array<COM_String>* values) const {
    if (values != nullptr)
        getFromMetaValues(*values);
}

// Values sharing a key overwrite each other, the last one winning: "a" and "b" without keys leave
// a single entry, the empty key with "b".
void MM_Field::getFromMetaValues(std::map<std::string, std::string>& values) const {
    values.clear();
    for (unsigned long i = 0; i < getCardinality(); ++i)
        values[getValueKey(i)] = getValueText(i);
}

std::string MM_Field::toString() const {
    std::string text = mName;
    for (unsigned long i = 0; i < getCardinality(); ++i)
        text += "\t " + COM_Integer::toString(static_cast<std::int32_t>(i)) +
                ":key:" + getValueKey(i) + " value:" + getValueText(i) + "\n\n";
    return text;
}

void MM_Field::saveToMetaClass(MM_Class& mclass) const {
    // The array is saved as an associated object, so the packed texts must be value objects first.
    unpack();
    mclass.addAttributeToMetaFields("mName", mName);
    mclass.addAssociationToMetaFields("mValues", *mMetaValues);
}

// The names "mName" and "mValues" must match those used by saveToMetaClass.
void MM_Field::loadFromMetaClass(const MM_Class& mclass) {
    mclass.getAttributeFromMetaFields("mName", &mName);
    mclass.getAssociationFromMetaFields("mValues", *mMetaValues);
}
