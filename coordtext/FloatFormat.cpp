#include "FloatFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

constexpr int kSignificantDigits = 18;
constexpr int kDecimals = 8;
// Below 10^9 the rounding digit, of weight 10^-9, is one of the 18 significant digits;
// from there on it is a zero beyond them, and nothing is rounded.
constexpr int kFirstUnroundedExponent = kDecimals + 1;
// A sign, the 309 integer digits of the largest double, the separator and the decimals.
constexpr std::size_t kMostChars = 1 + 309 + 1 + kDecimals;

// The magnitude in units of 10^-8 from digits of weight 10^exponent down, rounded
// half-up by the digit of weight 10^-9. Only for exponents below kFirstUnroundedExponent.
std::uint64_t RoundedUnits(const char* digits, int exponent) {
    const int kept = exponent + kDecimals + 1;
    if (kept < 0) return 0;
    std::uint64_t units = 0;
    for (int i = 0; i < kept; ++i) units = units * 10 + (digits[i] - '0');
    return units + (digits[kept] >= '5' ? 1 : 0);
}

// Units of 10^-8 as "i.dddddddd", at least one integer digit.
char* WriteUnits(char* out, std::uint64_t units, char separator) {
    char text[24];
    const char* end = std::to_chars(text, text + sizeof text, units).ptr;
    const char* begin = text;
    const char* decimals = std::max(begin, end - kDecimals);
    if (decimals == begin)
        *out++ = '0';
    else
        out = std::copy(begin, decimals, out);
    *out++ = separator;
    out = std::fill_n(out, kDecimals - (end - decimals), '0');
    return std::copy(decimals, end, out);
}

// The 18 digits of weight 10^exponent down, then zeros, for exponents from
// kFirstUnroundedExponent up.
char* WriteUnrounded(char* out, const char* digits, int exponent, char separator) {
    const int integerDigits = exponent + 1;
    const int fromDigits = std::min(integerDigits, kSignificantDigits);
    out = std::copy(digits, digits + fromDigits, out);
    out = std::fill_n(out, integerDigits - fromDigits, '0');
    *out++ = separator;
    out = std::copy(digits + fromDigits, digits + kSignificantDigits, out);
    return std::fill_n(out, kDecimals - (kSignificantDigits - fromDigits), '0');
}

}  // namespace

void AppendFixed8(std::string& out, double value, char separator) {
    if (std::isnan(value)) return out.append("NAN"), void();
    if (std::isinf(value)) return out.append(value > 0 ? "INF" : "-INF"), void();

    // d.ddddddddddddddddde+XX: the 18 significant digits, correctly rounded, and the
    // decimal exponent of the first.
    char scientific[40];
    const char* end = std::to_chars(scientific, scientific + sizeof scientific, std::fabs(value),
                                    std::chars_format::scientific, kSignificantDigits - 1)
                          .ptr;
    char digits[kSignificantDigits + 1];
    digits[0] = scientific[0];
    std::copy(scientific + 2, scientific + 1 + kSignificantDigits, digits + 1);
    int exponent = 0;
    const char* exponentText = scientific + 2 + kSignificantDigits;
    std::from_chars(exponentText + (*exponentText == '+'), end, exponent);

    char text[kMostChars];
    char* written = text;
    if (exponent < kFirstUnroundedExponent) {
        const std::uint64_t units = RoundedUnits(digits, exponent);
        if (value < 0 && units != 0) *written++ = '-';
        written = WriteUnits(written, units, separator);
    } else {
        if (value < 0) *written++ = '-';
        written = WriteUnrounded(written, digits, exponent, separator);
    }
    out.append(text, written);
}

std::string FormatFixed8(double value, char separator) {
    std::string text;
    AppendFixed8(text, value, separator);
    return text;
}
