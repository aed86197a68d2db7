// Switches the process's C locale to another one for one scope and restores
// the previous one; used to prove that numbers in files do not follow the locale.
#pragma once

#include <string>

class LocaleGuard {
public:
    /// ok() tells whether the locale exists on this machine.
    explicit LocaleGuard(const char* name);
    ~LocaleGuard();
    LocaleGuard(const LocaleGuard&) = delete;
    LocaleGuard& operator=(const LocaleGuard&) = delete;

    bool ok() const { return mOk; }

    /// A decimal-comma locale, French first.
    static constexpr const char* COMMA_LOCALE = "fr_FR.UTF-8";

private:
    bool mOk = false;
    std::string mSavedC;
};
