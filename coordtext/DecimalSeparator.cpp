// The process-wide decimal separator, taken from the user's regional settings.
#include <atomic>

#include "UserSeparator.h"
#include "u_CoordFromStr.h"

namespace {

// Written on the main thread only; other threads may read it.
std::atomic<char> processSeparator{'.'};

// Reads the separator when the program starts.
[[maybe_unused]] const bool readAtStart = (ReadDecimalSeparator(), true);

}  // namespace

char DecimalSeparator() { return processSeparator.load(std::memory_order_relaxed); }

void ReadDecimalSeparator() {
    processSeparator.store(ReadUserSeparator(), std::memory_order_relaxed);
}
