#pragma once

#if defined(_WIN32)
#include <windows.h>
#else
#include <cstdlib>
#include <optional>
#include <string>
#endif

#include "u_CoordFromStr.h"

// While it lives, the user's regional settings have this decimal separator ("." or
// ","), read by the program as it reads the user's own; then they are as before. On
// Linux the locale is chosen by LC_ALL; on Windows the user's decimal symbol itself is
// set, so tests that use this must not run beside others. The process-wide separator is
// read at both ends unless the test leaves that to the program.
class ScopedUserSeparator {
  public:
    enum TReading { kReadHere, kLeftToTheProgram };
    explicit ScopedUserSeparator(char separator, TReading reading = kReadHere) : reading_(reading) {
#if defined(_WIN32)
        GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, saved_, 8);
        const wchar_t symbol[] = {static_cast<wchar_t>(separator), L'\0'};
        SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, symbol);
#else
        if (const char* old = std::getenv("LC_ALL")) saved_ = old;
        setenv("LC_ALL", separator == ',' ? "de_DE.UTF-8" : "C", 1);
#endif
        if (reading_ == kReadHere) ReadDecimalSeparator();
    }
    ~ScopedUserSeparator() {
#if defined(_WIN32)
        SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved_);
#else
        if (saved_)
            setenv("LC_ALL", saved_->c_str(), 1);
        else
            unsetenv("LC_ALL");
#endif
        if (reading_ == kReadHere) ReadDecimalSeparator();
    }
    ScopedUserSeparator(const ScopedUserSeparator&) = delete;
    ScopedUserSeparator& operator=(const ScopedUserSeparator&) = delete;

  private:
    TReading reading_;
#if defined(_WIN32)
    wchar_t saved_[8] = {};
#else
    std::optional<std::string> saved_;
#endif
};
