// Number reading at 80-bit extended precision: digits accumulate one at a time (eight at
// once where eight stand together), the decimal exponent is applied with three tables of
// powers of ten, and the result is narrowed to double once.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

#include "u_CoordFromStr.h"

static_assert(std::numeric_limits<long double>::digits == 64,
              "number reading needs the 80-bit extended format");

namespace {

// The extended values nearest to the powers of ten: 10^k, 10^(32k) and 10^(512k).
constexpr long double kPow10[32] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,
                                    1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L,
                                    1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L, 1e22L, 1e23L,
                                    1e24L, 1e25L, 1e26L, 1e27L, 1e28L, 1e29L, 1e30L, 1e31L};
constexpr long double kPow10Times32[16] = {1e0L,   1e32L,  1e64L,  1e96L,  1e128L, 1e160L,
                                           1e192L, 1e224L, 1e256L, 1e288L, 1e320L, 1e352L,
                                           1e384L, 1e416L, 1e448L, 1e480L};
constexpr long double kPow10Times512[10] = {1e0L,    1e512L,  1e1024L, 1e1536L, 1e2048L,
                                            1e2560L, 1e3072L, 1e3584L, 1e4096L, 1e4608L};

// The exponent reading stops once it reaches this; 10^5120 and beyond have no extended
// value, and smaller quotients than 10^-5120 are 0.
constexpr int32_t kExponentStop = 500;
constexpr int64_t kUnderflowExponent = 5120;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether the character after the whole digits is the separator: "," if the text holds
// one, else "." if it holds one, else DecimalSeparator(). Taken as it stands there, with
// no search of the text: when the text holds another of these characters as well, the
// number ends before it either way, and is no number.
bool IsSeparatorHere(char c) { return c == ',' || c == '.' || c == DecimalSeparator(); }

long double Scale(long double v, int64_t e) {
    const int64_t n = e < 0 ? -e : e;
    if (e < 0 && n >= kUnderflowExponent) return 0;
    // Most numbers: one factor, the others 1. Taken at once, without the table of three.
    if (n < 32) return e > 0 ? v * kPow10[n] : v / kPow10[n];
    const long double factors[] = {kPow10[n % 32], kPow10Times32[(n / 32) % 16],
                                   kPow10Times512[n / 512]};
    // A factor of 1 changes nothing; skipping it spares an x87 division, slow, for most
    // numbers, whose exponents are below 32.
    for (long double factor : factors)
        if (factor != 1) v = e > 0 ? v * factor : v / factor;
    return v;
}

// The digits as one number, v * 10 + digit for each. Up to 19 digits the value is an
// integer below 2^64, exact in a 64-bit integer and in the 64-bit significand alike, so it
// is gathered in the integer, which is quicker than a chain of x87 steps for every number
// read; from the 20th digit on, each step is taken and rounded in extended precision.
class TMantissa {
  public:
    void Add(char digit) {
        if (digits_ < kExactDigits) {
            exact_ = exact_ * 10 + static_cast<std::uint64_t>(digit - '0');
            if (++digits_ == kExactDigits) extended_ = static_cast<long double>(exact_);
        } else {
            extended_ = extended_ * 10 + (digit - '0');
        }
    }
    // Eight digits at once, their value given, where they still fit the integer.
    bool HasRoomForEight() const { return digits_ + 8 <= kExactDigits; }
    void AddEight(std::uint64_t eight) {
        exact_ = exact_ * 100000000 + eight;
        digits_ += 8;
        if (digits_ == kExactDigits) extended_ = static_cast<long double>(exact_);
    }
    long double Value() const {
        return digits_ < kExactDigits ? static_cast<long double>(exact_) : extended_;
    }

  private:
    static constexpr int kExactDigits = 19;
    std::uint64_t exact_ = 0;
    int digits_ = 0;
    long double extended_ = 0;
};

// The value of eight digit characters at text, or none when any of them is no digit: the
// eight bytes as one little-endian word, checked and combined pairwise, a multiplication
// per step instead of one per digit (the decimals of a coordinate are eight digits).
std::optional<std::uint64_t> EightDigits(const char* text) {
    static_assert(std::endian::native == std::endian::little);
    std::uint64_t word;
    std::memcpy(&word, text, sizeof word);
    // Every byte's high half is 3, and adding 6 leaves it 3: '0' to '9'.
    constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0, kSix = 0x0606060606060606;
    if (((word & kHigh) | (((word + kSix) & kHigh) >> 4)) != 0x3333333333333333) return {};
    word -= 0x3030303030303030;
    word = word * 10 + (word >> 8);  // two-digit values in every other byte
    constexpr std::uint64_t kPairs = 0x000000FF000000FF;
    return ((word & kPairs) * (100 + (1000000ULL << 32)) +
            ((word >> 16) & kPairs) * (1 + (10000ULL << 32))) >>
           32;
}

// The digits from i on into the mantissa, counted; eight at a time while eight are there
// from the first of them, then one by one.
[[gnu::always_inline]] inline void AddDigits(std::string_view text, std::size_t& i, TMantissa& mantissa,
                                             int64_t& counted) {
    if (text.size() - i >= 8 && mantissa.HasRoomForEight()) {
        if (const std::optional<std::uint64_t> eight = EightDigits(text.data() + i)) {
            mantissa.AddEight(*eight);
            i += 8;
            counted += 8;
        }
    }
    for (; i < text.size() && IsDigit(text[i]); ++i, ++counted) mantissa.Add(text[i]);
}

}  // namespace

bool TryStrToFloatAuto(std::string_view text, double& value) {
    value = 0;
    if (text.empty()) return false;
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto skipBlanks = [&] {
        while (i < n && text[i] == ' ') ++i;
    };

    skipBlanks();
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    TMantissa mantissa;
    int64_t wholeDigits = 0, fractionDigits = 0;
    const std::size_t mantissaStart = i;
    AddDigits(text, i, mantissa, wholeDigits);
    if (i < n && IsSeparatorHere(text[i])) AddDigits(text, ++i, mantissa, fractionDigits);
    if (i == mantissaStart) return false;
    long double v = mantissa.Value();

    int32_t exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        bool negativeExponent = false;
        if (++i < n && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        for (; i < n && IsDigit(text[i]) && exponent < kExponentStop; ++i)
            exponent = exponent * 10 + (text[i] - '0');
        if (negativeExponent) exponent = -exponent;
    }
    skipBlanks();
    if (i != n) return false;

    // Beyond the extended range during the digits or the scaling: no number, even where
    // a tiny power of ten would have brought it back.
    if (std::isinf(v)) return false;
    v = Scale(v, int64_t{exponent} - fractionDigits);
    if (std::isinf(v)) return false;
    if (negative) v = -v;
    const double narrowed = static_cast<double>(v);
    if (std::isinf(narrowed)) throw EOverflow();
    value = narrowed;
    return true;
}

double StrToFloatAuto(std::string_view text) {
    double value;
    TryStrToFloatAuto(text, value);
    return value;
}

namespace {

constexpr char kNoBreakSpace = '\xA0';  // and the narrow one, which arrives as this byte
constexpr bool IsGroupSeparator(char c) { return c == ' ' || c == kNoBreakSpace; }

// A number whose whole part is grouped by thousands ("6 181 692,69", with blanks or
// no-break spaces, one between groups): the text without the group separators when the
// first group has one to three digits and every later one three. Any other text comes
// back as it is, for the number reader to judge.
std::string WithoutDigitGroups(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return std::string(text);
    std::size_t i = start + (text[start] == '+' || text[start] == '-' ? 1 : 0);
    std::size_t end = i;
    while (end < text.size() && (IsDigit(text[end]) || IsGroupSeparator(text[end]))) ++end;
    while (end > i && text[end - 1] == ' ') --end;  // blanks may end the number
    const std::string_view whole = text.substr(i, end - i);
    if (whole.find_first_of(" \xA0") == std::string_view::npos) return std::string(text);
    std::string digits;
    for (std::size_t group = 0, from = 0; from <= whole.size(); ++group) {
        const std::size_t separator = std::min(whole.find_first_of(" \xA0", from), whole.size());
        const std::size_t length = separator - from;
        if (length == 0 || length > 3 || (group > 0 && length != 3)) return std::string(text);
        digits.append(whole.substr(from, length));
        from = separator + 1;
    }
    return std::string(text.substr(0, i)) + digits + std::string(text.substr(end));
}

}  // namespace

bool TryReadPlaneCoordinate(std::string_view text, double& value) {
    const bool blanks = text.find_first_of(" \xA0") != std::string_view::npos;
    return (blanks ? TryStrToFloatAuto(WithoutDigitGroups(text), value)
                   : TryStrToFloatAuto(text, value)) &&
           text.find_first_of("0123456789") != std::string_view::npos;
}
