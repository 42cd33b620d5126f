#include "FloatFormat.h"

#include <algorithm>
#include <array>
#include <bit>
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

// "00" to "99", for writing two digits at a time.
constexpr auto kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// Units of 10^-8 as "i.dddddddd", at least one integer digit, written from the last
// digit back so that it ends at end: two digits at a time, and no count of the integer
// digits first (a chain of divisions by 10, then a row of comparisons, were most of the
// cost). The first character written.
char* WriteUnitsBack(char* end, std::uint64_t units, char separator) {
    constexpr std::uint64_t kUnitsPerOne = 100000000;
    std::uint64_t integer = units / kUnitsPerOne;
    auto decimals = static_cast<std::uint32_t>(units % kUnitsPerOne);
    char* first = end;
    for (int i = 0; i < kDecimals / 2; ++i, decimals /= 100) {
        first -= 2;
        std::copy_n(&kDigitPairs[2 * (decimals % 100)], 2, first);
    }
    *--first = separator;
    for (; integer >= 100; integer /= 100) {
        first -= 2;
        std::copy_n(&kDigitPairs[2 * (integer % 100)], 2, first);
    }
    if (integer >= 10) {
        first -= 2;
        std::copy_n(&kDigitPairs[2 * integer], 2, first);
    } else {
        *--first = static_cast<char>('0' + integer);
    }
    return first;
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

// 10^0 to 10^17.
constexpr auto kPowersOfTen = [] {
    std::array<std::uint64_t, kSignificantDigits> powers{1};
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
}();

// The same powers as doubles, all exact, compared with a magnitude without converting an
// unsigned integer for each.
constexpr auto kPowersOfTenAsDoubles = [] {
    std::array<double, kSignificantDigits> powers{};
    for (std::size_t i = 0; i < powers.size(); ++i) powers[i] = static_cast<double>(kPowersOfTen[i]);
    return powers;
}();

// GCC and Clang's 128-bit integer, for exact products of a mantissa and a power of ten.
__extension__ typedef unsigned __int128 TWide;

// Division by 10^k, k from 1 to kDecimals + 1, of a number below 2^60, as one product and
// a shift, the same for every k, so that the quotient costs no branch on k: the factor is
// 2^(60 + l) / 10^k rounded up, with 2^l the first power of two from 10^k, and the
// quotient is the product shifted down by 60 + l, exact for every such number (the
// factor exceeds 2^(60 + l) / 10^k by less than 2^l / 10^k, at most 1: Granlund and
// Montgomery, "Division by invariant integers using multiplication", theorem 4.2).
struct TReciprocal {
    std::uint64_t factor;
    int shift;
};
constexpr int kQuotientBits = 60;
constexpr auto kReciprocalsOfTens = [] {
    std::array<TReciprocal, kDecimals + 2> reciprocals{};
    for (int k = 1; k <= kDecimals + 1; ++k) {
        const std::uint64_t divisor = kPowersOfTen[k];
        int l = 0;
        while ((std::uint64_t{1} << l) < divisor) ++l;
        const TWide top = static_cast<TWide>(1) << (kQuotientBits + l);
        reciprocals[k] = {static_cast<std::uint64_t>((top + divisor - 1) / divisor),
                          kQuotientBits + l};
    }
    return reciprocals;
}();

std::uint64_t DividedByTenToThe(std::uint64_t value, int k) {
    const TReciprocal& reciprocal = kReciprocalsOfTens[k];
    return static_cast<std::uint64_t>((static_cast<TWide>(value) * reciprocal.factor) >>
                                      reciprocal.shift);
}

// The fast route for magnitudes from 1 up to 10^9, the coordinates and metres: the 18
// significant digits as one integer, computed exactly from the double's bits and rounded
// to nearest with ties to even as the general route's to_chars does, then rounded
// half-up at the ninth decimal. False outside that range.
bool UnitsOfPlainMagnitude(double magnitude, std::uint64_t& units) {
    if (!(magnitude >= 1 && magnitude < 1e9)) return false;
    // Counted without a loop that stops where the digits end: the digits of the numbers
    // written, one after another, vary too much for a branch to guess.
    int exponent = 0;
    for (int i = 1; i <= kDecimals; ++i) exponent += magnitude >= kPowersOfTenAsDoubles[i];
    // A normal double: 52 stored bits below an implicit one, and a biased exponent.
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    constexpr int kStoredBits = 52, kBias = 1023;
    const std::uint64_t mantissa =
        (bits & ((std::uint64_t{1} << kStoredBits) - 1)) | (std::uint64_t{1} << kStoredBits);
    const int shift = kStoredBits - (static_cast<int>(bits >> kStoredBits) - kBias);
    // magnitude = mantissa / 2^shift, with shift from 23 to 52 in this range
    const TWide scaled =
        static_cast<TWide>(mantissa) * kPowersOfTen[kSignificantDigits - 1 - exponent];
    std::uint64_t significant = static_cast<std::uint64_t>(scaled >> shift);
    const TWide rest = scaled & ((static_cast<TWide>(1) << shift) - 1);
    const TWide half = static_cast<TWide>(1) << (shift - 1);
    // Added, not branched on: the rest is as likely above half as below.
    significant += static_cast<std::uint64_t>(rest > half) |
                   (static_cast<std::uint64_t>(rest == half) & significant);
    // significant weighs 10^(exponent - 17) per unit, below 2^60 (10^18 at most). Its units
    // of 10^-9 cut off, then half-up by their last digit, are in one division: with
    // p = 10^(8 - exponent), floor((floor(s / p) + 5) / 10) = floor((s + 5p) / 10p).
    const int cut = kDecimals - exponent;
    units = DividedByTenToThe(significant + 5 * kPowersOfTen[cut], cut + 1);
    return true;
}

}  // namespace

void AppendFixed8(std::string& out, double value, char separator) {
    if (std::isnan(value)) return out.append("NAN"), void();
    if (std::isinf(value)) return out.append(value > 0 ? "INF" : "-INF"), void();
    char text[kMostChars];
    char* const end = text + sizeof text;
    std::uint64_t units;
    if (UnitsOfPlainMagnitude(std::fabs(value), units)) {
        char* first = WriteUnitsBack(end, units, separator);
        if (value < 0) *--first = '-';
        // A start and a length: libstdc++ appends a range of two pointers through its
        // general replace, several times slower for a number's few characters.
        out.append(first, static_cast<std::size_t>(end - first));
        return;
    }

    // d.ddddddddddddddddde+XX: the 18 significant digits, correctly rounded, and the
    // decimal exponent of the first.
    char scientific[40];
    const char* scientificEnd =
        std::to_chars(scientific, scientific + sizeof scientific, std::fabs(value),
                      std::chars_format::scientific, kSignificantDigits - 1)
            .ptr;
    char digits[kSignificantDigits + 1];
    digits[0] = scientific[0];
    std::copy(scientific + 2, scientific + 1 + kSignificantDigits, digits + 1);
    int exponent = 0;
    const char* exponentText = scientific + 2 + kSignificantDigits;
    std::from_chars(exponentText + (*exponentText == '+'), scientificEnd, exponent);

    if (exponent < kFirstUnroundedExponent) {
        const std::uint64_t rounded = RoundedUnits(digits, exponent);
        char* first = WriteUnitsBack(end, rounded, separator);
        if (value < 0 && rounded != 0) *--first = '-';
        out.append(first, static_cast<std::size_t>(end - first));
        return;
    }
    char* written = text;
    if (value < 0) *written++ = '-';
    out.append(text, static_cast<std::size_t>(
                         WriteUnrounded(written, digits, exponent, separator) - text));
}

std::string FormatFixed8(double value, char separator) {
    std::string text;
    AppendFixed8(text, value, separator);
    return text;
}
