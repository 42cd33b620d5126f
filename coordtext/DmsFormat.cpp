#include "DmsFormat.h"

#include <cmath>

namespace {

std::string PaddedNumber(long long value, std::size_t width) {
    std::string text = std::to_string(value);
    return std::string(text.size() < width ? width - text.size() : 0, '0') + text;
}

// An angle rounded to the decimals of its seconds and taken apart, so that 59.99999
// seconds carry into the minute. The letter is that of the written angle: zero (also -0
// and an angle that rounds to no seconds, such as -1e-9) takes the positive side, N or E,
// as ISO 6709 and maps write it, so that no zero is written with a minus's letter.
struct TDmsParts {
    long long degrees, minutes, seconds, fraction;
    char hemisphere;
};

TDmsParts DmsParts(double angle, bool isLatitude, int secondDecimals) {
    long long unitsPerSecond = 1;
    for (int i = 0; i < secondDecimals; ++i) unitsPerSecond *= 10;
    const long long unitsPerMinute = 60 * unitsPerSecond, unitsPerDegree = 60 * unitsPerMinute;
    const long long units = std::llround(std::fabs(angle) * unitsPerDegree);
    const long long rest = units % unitsPerDegree;
    const bool negative = units != 0 && angle < 0;
    return {units / unitsPerDegree, rest / unitsPerMinute, rest % unitsPerMinute / unitsPerSecond,
            rest % unitsPerSecond, isLatitude ? (negative ? 'S' : 'N') : (negative ? 'W' : 'E')};
}

}  // namespace

std::string FormatDms(double degrees, bool isLatitude, char separator) {
    const TDmsParts parts = DmsParts(degrees, isLatitude, 4);
    return std::to_string(parts.degrees) + ' ' + PaddedNumber(parts.minutes, 2) + ' ' +
           PaddedNumber(parts.seconds, 2) + separator + PaddedNumber(parts.fraction, 4) +
           parts.hemisphere;
}

std::string FormatDmsMarks(double degrees, bool isLatitude, int secondDecimals, char separator) {
    const TDmsParts parts = DmsParts(degrees, isLatitude, secondDecimals);
    std::string text = std::to_string(parts.degrees) + "°" + PaddedNumber(parts.minutes, 2) + "′" +
                       PaddedNumber(parts.seconds, 2);
    if (secondDecimals > 0)
        text += separator + PaddedNumber(parts.fraction, static_cast<std::size_t>(secondDecimals));
    return text + "″" + parts.hemisphere;
}
