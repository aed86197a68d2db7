// MM_Object: the persistable base. A class is persistable when it derives from it and
// describes itself into a meta class (saveToMetaClass) and back (loadFromMetaClass).
#pragma once

#include "COM_Object.h"

class MM_Class;

class MM_Object : public virtual COM_Object {
public:
    /// Reads this object's members back from the fields of mclass.
    virtual void loadFromMetaClass(const MM_Class& mclass) = 0;
    /// Writes each persistent member into mclass as a field named like the member.
    virtual void saveToMetaClass(MM_Class& mclass) const = 0;

protected:
    MM_Object() { setType("MM_Object"); }
    // A copy is a new object: it records its type names again, as every constructor does.
    MM_Object(const MM_Object&) : COM_Object() { setType("MM_Object"); }
    MM_Object& operator=(const MM_Object&) { return *this; }
    ~MM_Object() override = default;

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}
};
