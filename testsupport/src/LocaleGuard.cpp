// Scoped locale switch for tests.
#include "LocaleGuard.h"

#include <clocale>

// Only the C locale is switched, as a toolkit does when it adopts the user's
// settings; the C++ global locale stays classic.
LocaleGuard::LocaleGuard(const char* name) {
    const char* current = std::setlocale(LC_ALL, nullptr);
    mSavedC = current != nullptr ? current : "C";
    mOk = std::setlocale(LC_ALL, name) != nullptr;
}

LocaleGuard::~LocaleGuard() {
    std::setlocale(LC_ALL, mSavedC.c_str());
}
