// VT_Owned: releasing and replacing the counted objects that an engine object owns, written once
// for the engine's sources.
#pragma once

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

} // namespace vt_owned
