// Test helper: holds the creator's reference on a counted object and releases it with
// Delete at the end of the scope.
#pragma once

#include "COM_Object.h"

#include <memory>

struct Releaser {
    void operator()(COM_Object* object) const { object->Delete(); }
};
template <class T> using Counted = std::unique_ptr<T, Releaser>;

template <class T> Counted<T> hold(T* object) {
    return Counted<T>(object);
}
