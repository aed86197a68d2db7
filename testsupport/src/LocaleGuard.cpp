// Scoped locale switch for tests.
#include "LocaleGuard.h"

#include <clocale>

LocaleGuard::LocaleGuard(const char* name) : mSavedCpp(std::locale()) {
    const char* current = std::setlocale(LC_ALL, nullptr);
    mSavedC = current != nullptr ? current : "C";
    if (std::setlocale(LC_ALL, name) != nullptr) {
        mOk = true;
        try {
            std::locale::global(std::locale(name));
        } catch (...) {
            // The C locale alone is enough for the stdio paths under test.
        }
    }
}

LocaleGuard::~LocaleGuard() {
    std::setlocale(LC_ALL, mSavedC.c_str());
    std::locale::global(mSavedCpp);
}
