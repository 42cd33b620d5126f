// Angle parsing on any bytes: the linear cleaning pass and the reader equal the literal
// rules, and an accepted angle is a finite number within the limits of its kind; a pasted
// pair is split only into two values that read, in order inside the text.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "CoordPair.h"
#include "LiteralClean.h"
#include "u_CoordFromStr.h"

namespace {
// Degrees up to 180, then minutes and seconds up to 60 each.
constexpr double kLongestLongitude = 180 + 60 / 60.0 + 60 / 3600.0;

// The reader forms a number digit by digit at extended precision, the reference rounds
// it once; with more digits than the extended mantissa holds they may part in the last
// place.
bool SameValue(double value, double literal) {
    return value == literal || (std::isnan(value) && std::isnan(literal)) ||
           std::fabs(value - literal) <=
               4 * std::numeric_limits<double>::epsilon() * std::fabs(literal);
}

void CheckAgainstTheLiteralRules(const std::string& text, bool isLatitude, double limit) {
    double value = 0, literal = 0;
    const bool result = CoordFromStr(text, isLatitude, value);
    if (result != LiteralCoordFromStr(text, isLatitude, literal)) std::abort();
    if (!SameValue(value, literal)) std::abort();
    if (result && !(std::fabs(value) <= limit)) std::abort();
}
void CheckPairSplit(const std::string& text, TPairKind kind) {
    const std::optional<TPairSplit> split = SplitCoordPair(text, kind);
    if (!split) return;
    if (!(split->firstBegin < split->firstEnd && split->firstEnd <= split->secondBegin &&
          split->secondBegin < split->secondEnd && split->secondEnd <= text.size()))
        std::abort();
    const std::string first = text.substr(split->firstBegin, split->firstEnd - split->firstBegin);
    const std::string second =
        text.substr(split->secondBegin, split->secondEnd - split->secondBegin);
    double value;
    const bool read =
        kind == TPairKind::Geodetic
            ? CoordFromStr(first, true, value) && CoordFromStr(second, false, value)
            : TryReadPlaneCoordinate(first, value) && TryReadPlaneCoordinate(second, value);
    if (!read) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (CleanCoordText(text) != LiteralClean(text)) std::abort();
    CheckAgainstTheLiteralRules(text, true, 90);
    CheckAgainstTheLiteralRules(text, false, kLongestLongitude);
    CheckPairSplit(text, TPairKind::Geodetic);
    CheckPairSplit(text, TPairKind::Plane);
    return 0;
}
