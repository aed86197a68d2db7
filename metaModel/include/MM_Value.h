// MM_Value: one entry of a meta field, a key text (map entries only) and a value text
// (the element's text form, or the identity string of an associated object).
#pragma once

#include "MM_Object.h"

#include <string>

class MM_Value : public virtual MM_Object {
public:
    static MM_Value* New() { return new MM_Value(); }

    void setValue(const std::string& value) { mValue = value; }
    void setKey(const std::string& key) { mKey = key; }
    std::string getKey() const { return mKey; }
    std::string getValue() const { return mValue; }

    void loadFromMetaClass(const MM_Class& mclass) override;
    void saveToMetaClass(MM_Class& mclass) const override;
    /// "key:" key " value:" value and a line feed.
    std::string toString() const override;

protected:
    MM_Value() { setType("MM_Value"); }
    MM_Value(const MM_Value&) = delete;
    MM_Value& operator=(const MM_Value&) = delete;
    ~MM_Value() override = default;

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

private:
    std::string mKey;
    std::string mValue;
};
