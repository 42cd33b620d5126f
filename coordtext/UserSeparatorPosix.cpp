// The user's locale settings are the environment's LC_ALL, LC_NUMERIC or LANG, whatever
// locale the process has set.
#include <langinfo.h>
#include <locale.h>

#include "UserSeparator.h"

char ReadUserSeparator() {
    locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
    if (user == static_cast<locale_t>(0)) return '.';
    const char* radix = nl_langinfo_l(RADIXCHAR, user);
    // A separator outside ASCII has no single byte of its own here.
    char separator =
        radix && radix[0] > ' ' && static_cast<unsigned char>(radix[0]) < 0x80 ? radix[0] : '.';
    freelocale(user);
    return separator;
}
