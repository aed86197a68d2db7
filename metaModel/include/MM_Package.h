// MM_Package: one document in memory, its meta classes by identity string with the root
// among them, and the cache of objects already made from them while loading.
#pragma once

#include "COM_Array.h"
#include "COM_Map.h"
#include "MM_Class.h"
#include "MM_Object.h"

#include <string>

class MM_Package : public virtual MM_Object {
public:
    /// Stores mclass under its id and makes it join the package; false, storing nothing,
    /// when the id is empty (with a warning) or already taken.
    bool addToMetaClasses(MM_Class& mclass);
    bool addToMetaClasses(MM_Class* mclass);
    /// addToMetaClasses, then the root id is mclass's id.
    void setRootMetaClass(MM_Class& mclass);
    void setRootMetaClass(MM_Class* mclass);
    /// Removes the class stored under mclass's id and lets it leave the package.
    void removeFromMetaClasses(MM_Class& mclass);
    void removeFromMetaClasses(MM_Class* mclass);
    /// Empties the root id and removes every class.
    void resetMetaClasses();
    /// classes = the stored classes in ascending id order.
    void getMetaClasses(COM_Array<MM_Class>& classes) const;
    COM_Map<std::string, MM_Class>& getMetaClasses() { return *mMetaClasses; }
    const COM_Map<std::string, MM_Class>& getMetaClasses() const { return *mMetaClasses; }
    /// Lookups hand out no reference.
    MM_Class* getRootMetaClass() const;
    MM_Class* getFromMetaClasses(const std::string& id) const;

    MM_Object* getFromInstanciatedClasses(const std::string& id) const;
    /// Caches obj under id (counted), replacing and releasing an object cached there.
    void addToInstanciatedClasses(const std::string& id, MM_Object& obj);
    void addToInstanciatedClasses(const std::string& id, MM_Object* obj);
    void removeFromInstanciatedClasses(const std::string& id);
    void resetInstanciatedClasses();

    /// The object of mclass's id: the cached one, or a new one made by class name, cached,
    /// and only then loaded, so that references back to it resolve to it. The caller receives
    /// one counted reference. Null when no factory of the chain knows the class name, or when
    /// objects nest deeper than MAX_INSTANCIATION_DEPTH while loading.
    virtual MM_Object* NewInstanceFromMetaClass(const MM_Class& mclass);
    /// A new empty object of the class named className, or null; one reference for the caller.
    virtual MM_Object* NewInstance(const std::string& className,
                                   const COM_Array<MM_Object>& newParameters) const = 0;

    /// Identity string, " Root:", the root id and a line feed, then each class.
    std::string toString() const override;
    void saveToMetaClass(MM_Class& mclass) const override;
    void loadFromMetaClass(const MM_Class& mclass) override;

    /// Loading recursion bound: every object loaded inside another's load is one level deeper.
    /// The documents of the system nest a few levels; the bound keeps a hostile document from
    /// exhausting the stack.
    static constexpr unsigned MAX_INSTANCIATION_DEPTH = 256;

protected:
    MM_Package();
    MM_Package(const MM_Package&) = delete;
    MM_Package& operator=(const MM_Package&) = delete;
    ~MM_Package() override;

    /// The classes that belong to the package: each holds one reference back on it.
    unsigned long getInverseAgregatedObjectsCount() const override;
    void resetInverseAgregatedObjects() override { resetMetaClasses(); }

private:
    friend class MM_Class;

    void removeAllMetaClasses();
    /// Removes the entry under id; its class leaves the package if it belonged to it.
    void removeEntry(const std::string& id);
    /// Drops the entry that holds mclass itself, leaving its package link alone.
    void forgetMetaClass(const MM_Class& mclass);

    std::string mRootMetaClassId;
    /// Owned; holds one reference on each class.
    COM_Map<std::string, MM_Class>* mMetaClasses;
    /// Owned; holds one reference on each object made while loading.
    COM_Map<std::string, MM_Object>* mInstanciatedClasses;
    /// Classes whose package is this one (each stored here under its id).
    unsigned long mAttachedClassesCount = 0;
    unsigned mInstanciationDepth = 0;
};
