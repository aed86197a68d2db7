// VT_Owned: releasing and replacing the counted objects that an engine object owns, written once
// for the engine's sources.
#pragma once

#include "MM_Class.h"

#include <cstdio>
#include <string>

namespace vt_owned {

/// Clears member first, then lets go of the object it held (if any).
template <class T> void release(T*& member) {
    if (member == nullptr)
        return;
    T* old = member;
    member = nullptr;
    old->Delete();
}

/// member takes a reference on object in place of the one it held.
template <class T> void hold(T*& member, T& object) {
    if (member == &object)
        return;
    release(member);
    member = &object;
    member->addReference(nullptr);
}

/// The object that the single association `name` of mclass links, when it is a T, with the
/// reference that the caller then owns; null when the field is missing or unresolved. An object
/// of another class is let go, with a line naming the field and the class found.
template <class T>
T* linked(const MM_Class& mclass, const std::string& name, const char* expected) {
    MM_Object* object = mclass.getAssociationFromMetaFields(name);
    if (object == nullptr)
        return nullptr;
    if (auto* typed = dynamic_cast<T*>(object))
        return typed;
    const std::string line = "the field " + name + " of " + mclass.getId() +
                             " links an object of class " + object->getClassName() + " where " +
                             expected + " is expected: the link is not loaded.\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    object->Delete();
    return nullptr;
}

} // namespace vt_owned
