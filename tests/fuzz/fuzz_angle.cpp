// Angle parsing on any bytes: the linear cleaning pass equals the literal one, and an
// accepted angle is a finite number within the limits of its kind.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "LiteralClean.h"
#include "u_CoordFromStr.h"

namespace {
// Degrees up to 180, then minutes and seconds up to 60 each.
constexpr double kLongestLongitude = 180 + 60 / 60.0 + 60 / 3600.0;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (CleanCoordText(text) != LiteralClean(text)) std::abort();
    double value = 0;
    if (CoordFromStr(text, true, value) && !(std::fabs(value) <= 90)) std::abort();
    if (CoordFromStr(text, false, value) && !(std::fabs(value) <= kLongestLongitude)) std::abort();
    return 0;
}
