#include "DmsFormat.h"

#include <cmath>

namespace {

std::string PaddedNumber(long long value, std::size_t width) {
    std::string text = std::to_string(value);
    return std::string(text.size() < width ? width - text.size() : 0, '0') + text;
}

}  // namespace

std::string FormatDms(double degrees, bool isLatitude, char separator) {
    constexpr long long kUnitsPerSecond = 10000, kUnitsPerMinute = 60 * kUnitsPerSecond,
                        kUnitsPerDegree = 60 * kUnitsPerMinute;
    const long long units = std::llround(std::fabs(degrees) * kUnitsPerDegree);
    const bool negative = degrees < 0 && units != 0;
    const char hemisphere = isLatitude ? (negative ? 'S' : 'N') : (negative ? 'W' : 'E');
    const long long rest = units % kUnitsPerDegree;
    return std::to_string(units / kUnitsPerDegree) + ' ' + PaddedNumber(rest / kUnitsPerMinute, 2) +
           ' ' + PaddedNumber(rest % kUnitsPerMinute / kUnitsPerSecond, 2) + separator +
           PaddedNumber(rest % kUnitsPerSecond, 4) + hemisphere;
}
