// COM_Object: root of every class. Identity number, type names, reference
// counting with the self-delete rule, and an optional registry of live objects.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

class COM_Object {
public:
    /// The name a class is recorded under in documents: the length-prefixed
    /// compiled form ("15DICO_Dictionary", "9COM_ArrayI8MM_ValueE").
    static std::string typeName(const std::type_info& type);
    template <class T> static std::string typeName() { return typeName(typeid(T)); }

    bool instanceOf(const std::string& type) const;
    std::vector<std::string> getTypes() const;
    std::uint32_t getIdentityNumber() const { return mIdentityNumber; }
    std::int32_t getReferenceCount() const { return mReferenceCount; }

    /// One more counted reference; the referrer only names the holder in the debug trace.
    void addReference(const COM_Object* referrer);
    void addReference() { addReference(nullptr); }

    virtual bool isEqualTo(const COM_Object& x) const;
    virtual bool isEqualTo(const COM_Object* x) const;
    /// The creator's (or a null-referrer holder's) release: subReference(null).
    virtual void Delete();
    virtual std::string getClassName() const;
    /// One counted reference less; frees the object once only its own parts hold it.
    virtual void subReference(const COM_Object* referrer);
    virtual std::string toString() const;

    std::string getIdentityString() const;

    static void turnOnDebugFlag() { DEBUG_FLAG = true; }
    static void turnOffDebugFlag() { DEBUG_FLAG = false; }
    static bool isDebugFlagOn() { return DEBUG_FLAG; }
    static void printAllObjects();
    /// Objects constructed and not yet destroyed, whatever the debug mode (used by leak checks).
    static std::uint32_t getLiveObjectsCount() { return mLiveObjects; }
    /// Objects created so far in the process: the last identity number given.
    static std::uint32_t getObjectsNumber() { return mObjectsNumber; }
    /// Hands out n identity numbers to no object: for parts kept in a compact form that stand
    /// for n objects, so that the objects made after them are numbered as they would be.
    static void skipIdentityNumbers(std::uint32_t n) { mObjectsNumber += n; }

protected:
    COM_Object();
    COM_Object(const COM_Object&); // a copy is a new object: fresh identity and count
    COM_Object& operator=(const COM_Object&) { return *this; }
    virtual ~COM_Object();

    /// How many of this object's counted references are held by its own parts.
    virtual unsigned long getInverseAgregatedObjectsCount() const { return 0; }
    /// Lets the parts go so that each drops its reference back to this object.
    virtual void resetInverseAgregatedObjects() = 0;

    void setType(const std::string& type);

private:
    struct TypeList;

    void initialize();

    bool mIsDeleting = false;
    std::int32_t mReferenceCount = 1;
    std::uint32_t mIdentityNumber = 0;
    // The chain of type names, shared by every object whose constructors appended the same
    // names in the same order; never null once constructed, never freed.
    const TypeList* mTypes = nullptr;

    static bool DEBUG_FLAG;
    static std::uint32_t mObjectsNumber;
    static std::uint32_t mLiveObjects;
    static std::map<std::uint32_t, COM_Object*>* mObjects;
};
