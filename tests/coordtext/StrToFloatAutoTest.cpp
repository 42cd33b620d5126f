#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

#include "Cp1251.h"
#include "SeparatorLocale.h"
#include "u_CoordFromStr.h"

namespace {

struct NumberCase {
    std::string text;
    bool isNumber;
    double value;
};

const NumberCase kNumberCases[] = {
    {"", false, 0},
    {"55.5", true, 55.5},
    {"55,5", true, 55.5},
    {" 55.5 ", true, 55.5},
    {"   55.5", true, 55.5},
    {"+55", true, 55},
    {"-33,5", true, -33.5},
    {"55.", true, 55},
    {".5", true, 0.5},
    {",5", true, 0.5},
    {".", true, 0},
    {"-.", true, -0.0},
    {"+", false, 0},
    {"-", false, 0},
    {"abc", false, 0},
    {"e5", false, 0},
    {"- 5", false, 0},
    {"5\t", false, 0},
    {"\t5", false, 0},
    {"+-5", false, 0},
    {"5 e3", false, 0},
    {"0x10", false, 0},
    {"inf", false, 0},
    {"1,234", true, 1.234},
    {"1,234.5", false, 0},  // the comma is chosen; the point is then a stray character
    {"1.5,3", false, 0},    // the comma after the point, which is then no separator
    {".5,", false, 0},
    {"1.234,5", false, 0},
    {"1 234", false, 0},
    {"1..5", false, 0},
    {"7312345.67", true, 7312345.67},
    {"5e3", true, 5000},
    {"5E+3", true, 5000},
    {"2.5e-1", true, 0.25},
    {"5e", true, 5},
    {"5e+", true, 5},
    {"5e-", true, 5},
    {".e5", true, 0},
    {"1e5000", false, 0},  // the exponent stops at 500; its last digit is left unread
    {"1e4999", false, 0},  // beyond the extended range
    {"1e308", true, 1e308},
    {"1e-400", true, 0},
    {"-1e-400", true, -0.0},
    {"1e-320", true, 1e-320},
    {"4.9406564584124654e-324", true, DBL_TRUE_MIN},
    {"2e-324", true, 0},
    {"1.7976931348623157e308", true, DBL_MAX},
    {"1.7976931348623158e308", true, DBL_MAX},  // below the half-way point to 2^1024
    // Exact in the extended format, half-way between two doubles: ties go to even.
    {"9007199254740993", true, 9007199254740992.0},
    {"9007199254740995", true, 9007199254740996.0},
    {"0.1", true, 0.1},
    {"123456789012345678901234567890", true, 1.2345678901234568e29},
    // Around the 19 digits that are gathered exactly: 19 nines, 2^64 - 1 and 2^64 + 1
    // (which the extended format rounds to 2^64), all rounded once to the nearest double.
    {"9999999999999999999", true, 1e19},
    {"18446744073709551615", true, 18446744073709551616.0},
    {"1844674407370955161.7", true, 1844674407370955161.6},
    {"18446744073709551617", true, 18446744073709551616.0},
    // Digits beyond the extended range are no number, even with a tiny exponent.
    {std::string(5000, '9') + "e-4999", false, 0},
    {"0." + std::string(6000, '0') + "1", true, 0},
    // Runs of eight digits and more, read eight at a time, and a stray character among them.
    {"12345678", true, 12345678},
    {"1234567890123456789", true, 1234567890123456789.0},
    {"55.12345678", true, 55.12345678},
    {"1234567.1234567a", false, 0},
    {"1234567a.12345678", false, 0},
    {"12345678:", false, 0},
    {"1234/678", false, 0},
};

INSTANTIATE_TEST_SUITE_P(Separators, UnderSeparatorLocale, testing::ValuesIn(kSeparatorLocales));

TEST_P(UnderSeparatorLocale, NumberTable) {
    for (const auto& c : kNumberCases) {
        SCOPED_TRACE("text \"" + c.text.substr(0, 40) + "\"");
        double value = 99;
        EXPECT_EQ(TryStrToFloatAuto(c.text, value), c.isNumber);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(std::signbit(value), std::signbit(c.value));
        EXPECT_EQ(StrToFloatAuto(c.text), c.value);
    }
}

TEST_P(UnderSeparatorLocale, BeyondTheDoubleRangeRaisesOverflow) {
    const std::string texts[] = {"1e400", "1e0500", "-1e400", "1.7976931348623159e308",
                                 "1" + std::string(400, '0')};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 40));
        double value = 99;
        try {
            TryStrToFloatAuto(text, value);
            ADD_FAILURE() << "no overflow raised";
        } catch (const EOverflow& error) {
            EXPECT_STREQ(error.what(), "Floating point overflow");
        }
        EXPECT_THROW(StrToFloatAuto(text), EOverflow);
    }
}

TEST_P(UnderSeparatorLocale, TextWithoutSeparatorUsesTheProcessWideOne) {
    EXPECT_EQ(StrToFloatAuto("7312345"), 7312345);
    EXPECT_EQ(StrToFloatAuto("2e2"), 200);
}

// Up to 19 significant digits and 27 decimals a number is an exact integer divided once
// by an exact power of ten, so it reads as the C library's correctly rounded extended
// value narrowed to double: random digits of every length and place, many of them
// eight or more in a row, against strtold.
TEST(Numbers, UpTo19DigitsReadAsTheCorrectlyRoundedExtendedValue) {
    std::mt19937_64 random(19);
    for (int n = 0; n < 200000; ++n) {
        const int whole = static_cast<int>(random() % 20);
        const int decimals = static_cast<int>(random() % (20 - whole));
        std::string text;
        for (int i = 0; i < whole; ++i) text += static_cast<char>('0' + random() % 10);
        if (decimals > 0 || random() % 2) text += '.';
        for (int i = 0; i < decimals; ++i) text += static_cast<char>('0' + random() % 10);
        if (text.empty() || text == ".") continue;
        double value = 99;
        ASSERT_TRUE(TryStrToFloatAuto(text, value)) << text;
        ASSERT_EQ(value, static_cast<double>(std::strtold(text.c_str(), nullptr))) << text;
    }
}

// Plane coordinates as typed in the window or a file: digit groups by thousands with a
// blank, a no-break or a narrow no-break space read as one number; other blanks do not.
TEST(PlaneCoordinate, DigitGroups) {
    const struct {
        std::u16string text;
        bool isNumber;
        double value;
    } cases[] = {
        {u"6181692,69", true, 6181692.69},
        {u"6 181 692,69", true, 6181692.69},
        {u"6\u00A0181\u00A0692,69", true, 6181692.69},
        {u"6\u202F181\u202F692.69", true, 6181692.69},
        {u" -7 413 305 ", true, -7413305},
        {u"413 305.52", true, 413305.52},
        {u"6 181 69", false, 0},
        {u"6181 692", false, 0},
        {u"6  181 692", false, 0},
        {u"6 181 692 ,69", false, 0},
        {u"6 181,692 5", false, 0},
        {u"6\t181", false, 0},
        {u".", false, 0},
    };
    for (const auto& c : cases) {
        const std::string bytes = Cp1251FromUtf16(c.text);
        SCOPED_TRACE("text \"" + bytes + "\"");
        double value = 99;
        EXPECT_EQ(TryReadPlaneCoordinate(bytes, value), c.isNumber);
        if (c.isNumber) {
            EXPECT_EQ(value, c.value);
        }
    }
}

}  // namespace
