// The user's regional settings, as Control Panel shows them.
#include <windows.h>

#include "UserSeparator.h"

char ReadUserSeparator() {
    wchar_t symbol[8] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, symbol, 8) == 0) return '.';
    return symbol[0] > L' ' && symbol[0] < 0x80 ? static_cast<char>(symbol[0]) : '.';
}
