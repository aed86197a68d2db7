// Reference counting and the self-delete rule of COM_Object, with the debug registry.
#include "COM_Object.h"

#include "COM_Integer.h"

#include <cstdio>
#include <memory>

bool COM_Object::DEBUG_FLAG = false;
std::uint32_t COM_Object::mObjectsNumber = 0;
std::uint32_t COM_Object::mLiveObjects = 0;
std::map<std::uint32_t, COM_Object*>* COM_Object::mObjects = nullptr;

/// One chain of type names, and the chains one name longer that objects have reached from it.
/// Every object made through the same constructors points at the same chain: millions of
/// small objects then cost one pointer each, not a list of their own. Chains live as long as
/// the process (objects released during static destruction still answer instanceOf); like the
/// identity numbers, they assume objects are made on one thread.
struct COM_Object::TypeList {
    std::vector<std::string> names;
    mutable std::map<std::string, std::unique_ptr<TypeList>, std::less<>> longer;

    static const TypeList* root() {
        static const TypeList* const chain = new TypeList{{"COM_Object"}, {}};
        return chain;
    }
    const TypeList* append(const std::string& type) const {
        auto it = longer.find(type);
        if (it == longer.end()) {
            auto next = std::make_unique<TypeList>();
            next->names = names;
            next->names.push_back(type);
            it = longer.emplace(type, std::move(next)).first;
        }
        return it->second.get();
    }
};

namespace {
void print(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}
} // namespace

std::string COM_Object::typeName(const std::type_info& type) {
    // The Itanium ABI spells a global class as its length-prefixed name, which
    // is exactly the form documents record; nothing is demangled.
    const char* name = type.name();
    return name[0] == '*' ? std::string(name + 1) : std::string(name);
}

COM_Object::COM_Object() {
    initialize();
}

COM_Object::COM_Object(const COM_Object&) {
    initialize();
}

void COM_Object::initialize() {
    mIdentityNumber = ++mObjectsNumber; // wraps like the 32-bit serial it is
    mIsDeleting = false;
    mReferenceCount = 1;
    ++mLiveObjects;
    if (DEBUG_FLAG) {
        if (mObjects == nullptr)
            mObjects = new std::map<std::uint32_t, COM_Object*>();
        mObjects->emplace(mIdentityNumber, this);
        print(getIdentityString() + " is created so referenced one.\n");
    }
    mTypes = TypeList::root(); // "COM_Object"
}

COM_Object::~COM_Object() {
    if (mReferenceCount > 0)
        print("Trying to delete object " + getIdentityString() +
              " with non-zero reference count (" + COM_Integer::toString(mReferenceCount) + ")\n");
    if (DEBUG_FLAG && mObjects != nullptr) {
        auto it = mObjects->find(mIdentityNumber);
        if (it != mObjects->end() && it->second == this)
            mObjects->erase(it);
    }
    --mLiveObjects;
}

void COM_Object::setType(const std::string& type) {
    // A name already on the chain is appended again, as a list of its own would.
    mTypes = mTypes->append(type);
}

std::vector<std::string> COM_Object::getTypes() const {
    return mTypes->names;
}

bool COM_Object::instanceOf(const std::string& type) const {
    for (const std::string& t : mTypes->names)
        if (t == type)
            return true;
    return false;
}

void COM_Object::addReference(const COM_Object* referrer) {
    if (DEBUG_FLAG) {
        if (referrer != nullptr)
            print(getIdentityString() + " is referenced by " + referrer->getIdentityString() +
                  "\n");
        else
            print(getIdentityString() + " is referenced.\n");
    }
    ++mReferenceCount;
    // Only an over-released object gets here: the Delete takes the reference off
    // again and, the count being negative, frees nothing.
    if (mReferenceCount <= 0)
        Delete();
}

void COM_Object::subReference(const COM_Object* referrer) {
    if (DEBUG_FLAG) {
        if (referrer != nullptr)
            print(getIdentityString() + " is unreferenced by " + referrer->getIdentityString() +
                  "\n");
        else
            print(getIdentityString() + " is unreferenced.\n");
    }
    --mReferenceCount;
    const unsigned long backLinks = getInverseAgregatedObjectsCount();
    // Compared as unsigned: a count driven negative never reaches the back-link count.
    if (static_cast<std::uint32_t>(mReferenceCount) > backLinks)
        return;
    if (mIsDeleting)
        return; // one of our parts letting go while we reset them
    if (DEBUG_FLAG) {
        print("deleting " + getIdentityString() + "...\n");
        print("reset inverse agregated objects...\n");
    }
    mIsDeleting = true;
    resetInverseAgregatedObjects();
    if (DEBUG_FLAG)
        print("delete " + getIdentityString() + " from memory.\n");
    delete this;
}

void COM_Object::Delete() {
    subReference(nullptr);
}

bool COM_Object::isEqualTo(const COM_Object& x) const {
    return mIdentityNumber == x.mIdentityNumber;
}

bool COM_Object::isEqualTo(const COM_Object* x) const {
    return x != nullptr && isEqualTo(*x);
}

std::string COM_Object::getClassName() const {
    return typeName(typeid(*this));
}

std::string COM_Object::getIdentityString() const {
    return getClassName() + "@" + COM_Integer::toString(static_cast<std::int32_t>(mIdentityNumber));
}

std::string COM_Object::toString() const {
    return getIdentityString();
}

void COM_Object::printAllObjects() {
    if (!DEBUG_FLAG)
        return;
    print("referenced objects:\n");
    std::map<std::string, std::uint32_t> perClass;
    if (mObjects != nullptr) {
        std::uint32_t n = 0;
        for (const auto& [number, object] : *mObjects) {
            ++n;
            print(COM_Integer::toString(static_cast<std::int32_t>(n)) +
                  ":\t Objects:" + object->getIdentityString() +
                  " \t referenceCount:" + COM_Integer::toString(object->mReferenceCount) + "\n");
            ++perClass[object->getClassName()];
        }
    }
    print("Objects in memory:\n");
    for (const auto& [name, count] : perClass)
        print(name + "\t " + COM_Integer::toString(static_cast<std::int32_t>(count)) + "\n");
}
