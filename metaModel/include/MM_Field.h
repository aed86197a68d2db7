// MM_Field: a named, ordered list of meta values holding one persistent member, with the
// conversions of typed member values to their stored text forms and back.
#pragma once

#include "COM_Array.h"
#include "COM_Complex.h"
#include "COM_Integer.h"
#include "COM_Map.h"
#include "COM_Real.h"
#include "COM_String.h"
#include "MM_Value.h"

#include <complex>
#include <concepts>
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

/// Member types stored as one text per value: texts, reals, complex numbers and integers of
/// every width (taken as 32 bits, as the documents hold them), bytes, characters and flags.
template <class T>
concept MM_FieldValue = std::same_as<T, std::string> || std::same_as<T, double> ||
    std::same_as<T, std::complex<double>> || std::integral<T>;

class MM_Field : public virtual MM_Object {
public:
    static MM_Field* New() { return new MM_Field(); }
    static MM_Field* New(const std::string& name) { return new MM_Field(name); }

    void setName(const std::string& name) { mName = name; }
    std::string getName() const { return mName; }
    /// The values as value objects (the compact values are turned into objects first).
    COM_Array<MM_Value>& getMetaValues() {
        unpack();
        return *mMetaValues;
    }
    const COM_Array<MM_Value>& getMetaValues() const {
        unpack();
        return *mMetaValues;
    }
    unsigned long getCardinality() const { return mMetaValues->size() + mPackedEnds.size(); }
    /// The key and the text of value i (i below getCardinality), whatever their form.
    std::string getValueKey(unsigned long i) const;
    std::string getValueText(unsigned long i) const;

    /// Appends value (counted) unless this very object is already in the field.
    void addToMetaValues(MM_Value& value);
    void addToMetaValues(MM_Value* value);
    void removeFromMetaValues(MM_Value& value);
    void removeFromMetaValues(MM_Value* value);
    void resetMetaValues();

    /// Appends one value naming object by its identity string.
    void setMetaValues(const MM_Object& object);
    void setMetaValues(const MM_Object* object);
    /// value = the first value's text; unchanged when the field has no value.
    void getFromMetaValue(std::string& value) const;
    void getFromMetaValue(std::string* value) const;
    /// values = one new COM_String per value text, in order.
    void getFromMetaValues(COM_Array<COM_String>& values) const;
    void getFromMetaValues(COM_Array<COM_String>* values) const;

    /// Appends one value per element, in its stored text form.
    template <MM_FieldValue T> void setMetaValues(const std::vector<T>& values) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            const T& element = values[i];
            appendValue(std::string(), toText(element));
        }
    }
    /// Appends one value per non-null element: its identity string.
    template <class T> void setMetaValues(const COM_Array<T>& objects) {
        for (unsigned long i = 0; i < objects.size(); ++i)
            if (const T* object = objects.get(i))
                appendValue(std::string(), object->getIdentityString());
    }
    template <class T> void setMetaValues(const COM_Array<T>* objects) {
        if (objects != nullptr)
            setMetaValues(*objects);
    }
    /// Appends one value per entry in ascending key order: the key's text and the identity.
    template <MM_FieldValue K, class V> void setMetaValues(const COM_Map<K, V>& objects) {
        for (const K& key : objects.keys())
            if (const V* object = objects.get(key))
                appendValue(toText(key), object->getIdentityString());
    }
    template <MM_FieldValue K, class V> void setMetaValues(const COM_Map<K, V>* objects) {
        if (objects != nullptr)
            setMetaValues(*objects);
    }
    /// Appends one value per entry in ascending key order: the key and its text.
    void setMetaValues(const std::map<std::string, std::string>& values);

    /// values = every value text converted, in order.
    template <MM_FieldValue T> void getFromMetaValues(std::vector<T>& values) const {
        const unsigned long count = getCardinality();
        values.clear();
        values.reserve(count);
        for (unsigned long i = 0; i < count; ++i) {
            T element{};
            castValue(element, getValueText(i));
            values.push_back(element);
        }
    }
    /// values = one new COM_String per value text under its converted key; a later equal key
    /// replaces an earlier one.
    template <MM_FieldValue K> void getFromMetaValues(COM_Map<K, COM_String>& values) const {
        values.clear();
        for (unsigned long i = 0; i < getCardinality(); ++i) {
            K key{};
            castValue(key, getValueKey(i));
            COM_String* text = COM_String::New(getValueText(i));
            values.put(key, text);
            text->Delete();
        }
    }
    /// values = each value's key mapped to its text; a later equal key overwrites.
    void getFromMetaValues(std::map<std::string, std::string>& values) const;

    /// target = text read back in the form of target's type: reals with the "D" exponent
    /// accepted, integers by their low 32 bits (bytes by the low 8), flags true unless 0,
    /// a character as the first byte; what is not a number reads as 0.
    template <MM_FieldValue T> static void castValue(T& target, const std::string& text) {
        if constexpr (std::same_as<T, std::string>)
            target = text;
        else if constexpr (std::same_as<T, double>)
            target = COM_Real::parseReal(text);
        else if constexpr (std::same_as<T, std::complex<double>>)
            target = COM_Complex::parseComplex(text);
        else if constexpr (std::same_as<T, bool>)
            target = COM_Integer::parseInt(text) != 0;
        else if constexpr (std::same_as<T, char>)
            target = text.empty() ? '\0' : text[0];
        else if constexpr (std::is_signed_v<T>)
            target = static_cast<T>(COM_Integer::parseInt(text));
        else
            target = static_cast<T>(static_cast<std::uint32_t>(COM_Integer::parseInt(text)));
    }

    void loadFromMetaClass(const MM_Class& mclass) override;
    void saveToMetaClass(MM_Class& mclass) const override;
    /// The name, then a tab, a blank, the index, ":" and the value's text for each value.
    std::string toString() const override;

protected:
    MM_Field() : MM_Field(std::string()) {}
    explicit MM_Field(const std::string& name);
    MM_Field(const MM_Field&) = delete;
    MM_Field& operator=(const MM_Field&) = delete;
    ~MM_Field() override;

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

private:
    friend class MM_Parser;
    // A class keeps the fields of its attribute writers in their text form and hands those
    // texts over as the values of a field once an object is asked for.
    friend class MM_Class;

    /// Appends a value: kept compact while it has no key and the field holds no value
    /// object, as a new value object otherwise.
    void appendValue(const std::string& key, const std::string& text);
    /// Appends a value known not to be in the field yet, without the linear search for it
    /// (fields of long vectors are filled one value at a time).
    void addNewValue(MM_Value& value) {
        unpack();
        mMetaValues->add(value);
    }
    /// Turns the compact values into value objects, in order.
    void unpack() const;

    /// The stored text of a value; unsigned integers keep their 32-bit pattern as a signed
    /// decimal, so 2^32-1 is written -1 and read back unchanged.
    template <MM_FieldValue T> static std::string toText(const T& value) {
        if constexpr (std::same_as<T, std::string> || std::same_as<T, double> ||
                      std::same_as<T, std::complex<double>> || std::same_as<T, bool> ||
                      std::same_as<T, char> || std::same_as<T, unsigned char>)
            return COM_String::toString(value);
        else if constexpr (std::is_signed_v<T>)
            return COM_String::toString(static_cast<std::int32_t>(value));
        else
            return COM_String::toString(static_cast<std::uint32_t>(value));
    }

    std::string mName;
    /// Owned; holds one reference on each value, in insertion order.
    COM_Array<MM_Value>* mMetaValues;
    /// Values without key appended while the field holds no value object: their texts end
    /// to end and where each one ends, so that a long vector or matrix costs its texts and not
    /// one object per element. A field holds values in one form at a time.
    mutable std::string mPackedTexts;
    mutable std::vector<std::size_t> mPackedEnds;
};
