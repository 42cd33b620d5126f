// The process-wide decimal separator, taken from the user's locale settings (the
// environment's LC_ALL, LC_NUMERIC or LANG), whatever locale the process has set.
#include <langinfo.h>
#include <locale.h>

#include <atomic>

#include "u_CoordFromStr.h"

namespace {

// Written on the main thread only; other threads may read it.
std::atomic<char> processSeparator{'.'};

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

// Reads the separator when the program starts.
[[maybe_unused]] const bool readAtStart = (ReadDecimalSeparator(), true);

}  // namespace

char DecimalSeparator() { return processSeparator.load(std::memory_order_relaxed); }

void ReadDecimalSeparator() {
    processSeparator.store(ReadUserSeparator(), std::memory_order_relaxed);
}
