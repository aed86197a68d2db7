// MM_Value: text form and self-description of one meta value.
#include "MM_Value.h"

#include "MM_Class.h"

std::string MM_Value::toString() const {
    return "key:" + mKey + " value:" + mValue + "\n";
}

// The field names written here must match those loadFromMetaClass asks for; if a literal changes
// on one side only, that member is no longer read back.
void MM_Value::saveToMetaClass(MM_Class& mclass) const {
    mclass.addAttributeToMetaFields("mKey", mKey);
    mclass.addAttributeToMetaFields("mValue", mValue);
}

void MM_Value::loadFromMetaClass(const MM_Class& mclass) {
    mclass.getAttributeFromMetaFields("mKey", &mKey);
    mclass.getAttributeFromMetaFields("mValue", &mValue);
}
