#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "Cp1251.h"
#include "LiteralClean.h"
#include "SeparatorLocale.h"
#include "u_CoordFromStr.h"

namespace {

constexpr double kTolerance = 1e-12;  // degrees; the table's values are exact sums
constexpr bool kLat = true, kLon = false;

struct AngleCase {
    std::string text;  // UTF-8, brought to code page 1251 as the window and sk42batch do
    bool isLatitude;
    bool result;
    double value;
    std::string reason = {};  // of a refused text, as sk42batch prints it after "latitude: "
};

constexpr double kDms5545 = 55 + 45 / 60. + 30 / 3600.;

const AngleCase kAngleCases[] = {
    {"55 45 30", kLat, true, kDms5545},
    {"55°45'30''N", kLat, true, kDms5545},
    {"55°45'30''S", kLat, true, -kDms5545},
    {"S 33.5", kLat, true, -33.5},
    {"N55.5", kLat, true, 55.5},
    {"-33,5", kLat, true, -33.5},
    {"55,5", kLat, true, 55.5},
    {"55.5", kLat, true, 55.5},
    {"55 45,5", kLat, true, 55 + 45.5 / 60},
    {"55 45.123", kLat, true, 55.75205},
    {"55, 30", kLat, true, 55.5},
    {"55 , 30", kLat, true, 55.5},
    {"55. 30", kLat, true, 55.3},
    {"  55   30  ", kLat, true, 55.5},
    {"55 30 s", kLat, true, -55.5},
    {"55 30 Ю", kLat, true, -55.5},
    {"55 30 ю", kLat, true, -55.5},
    {"55 30 С", kLat, true, 55.5},
    {"37 37 В", kLon, true, 37 + 37 / 60.},
    {"37 37 З", kLon, true, -(37 + 37 / 60.)},
    {"37 37 з", kLon, true, -(37 + 37 / 60.)},
    {"w 37.5", kLon, true, -37.5},
    {"-55 30 S", kLat, true, -55.5},
    {"-0 30", kLat, true, -0.5},
    // Hemisphere words touching the number.
    {"55.5N", kLat, true, 55.5},
    {"55 45 30N", kLat, true, kDms5545},
    {"37.6E", kLon, true, 37.6},
    {"33.5s", kLat, true, -33.5},
    // Russian and GPS forms.
    {"55°45′21″ с. ш.", kLat, true, 55 + 45 / 60. + 21 / 3600.},
    {"33°52′ ю. ш.", kLat, true, -(33 + 52 / 60.)},
    {"37°37′ в. д.", kLon, true, 37 + 37 / 60.},
    {"37°37′ з. д.", kLon, true, -(37 + 37 / 60.)},
    {"55.75 СШ", kLat, true, 55.75},
    {"37.62 ВД", kLon, true, 37.62},
    {"N55°45.123'", kLat, true, 55.75205},
    {"E037 37.456", kLon, true, 37 + 37.456 / 60},
    {"55.7558° N", kLat, true, 55.7558},
    {"37.6173 East", kLon, true, 37.6173},
    {"151.2093 West", kLon, true, -151.2093},
    {"33.8688 south", kLat, true, -33.8688},
    {"55 N С", kLat, true, 55},
    // Words that are no hemisphere, or the wrong one, refuse the text.
    {"55.7558 Moscow", kLat, false, 0, "a word that is no hemisphere"},
    {"37.62 ±5 m", kLon, false, 0, "a word that is no hemisphere"},
    {"55 30 Q", kLat, false, 0, "a word that is no hemisphere"},
    {"55,X5", kLat, false, 0, "a word that is no hemisphere"},
    {"55 sN", kLat, false, 0, "a word that is no hemisphere"},
    {"lat 55.5", kLat, false, 0, "a word that is no hemisphere"},
    {"55 E", kLat, false, 0, "east or west in a latitude"},
    {"37 N", kLon, false, 0, "north or south in a longitude"},
    {"55 N S", kLat, false, 0, "two opposite hemispheres"},
    {"37 В З", kLon, false, 0, "two opposite hemispheres"},
    // Components: nothing after the seconds, nothing after a fraction, no inner sign.
    {"55.755831, 37.617673", kLat, false, 0, "a number after a decimal fraction"},
    {"55 45 21 99", kLat, false, 0, "more than degrees, minutes and seconds"},
    {"55 45 30 15", kLat, false, 0, "more than degrees, minutes and seconds"},
    {"55 30 15 10", kLat, false, 0, "more than degrees, minutes and seconds"},
    {"55.5 30", kLat, false, 0, "a number after a decimal fraction"},
    {"55 30,5 15", kLat, false, 0, "a number after a decimal fraction"},
    {"55 -30", kLat, false, 0, "a sign inside the angle"},
    {"55 30 -", kLat, false, 0, "a sign inside the angle"},
    // A text that is one number, exponent included.
    {"1e-05", kLon, true, 0.00001},
    {"1E1", kLat, true, 10},
    {"5.57558e1", kLat, true, 55.7558},
    {"1e2", kLat, false, 100, "100 degrees > 90"},
    {"1e400", kLon, false, 0, "a number beyond the double range"},
    {"5.5E1", kLat, true, 55},
    {"5.5E+1", kLat, true, 55},
    // An exponent marker without digits is an east word.
    {"37.62E", kLon, true, 37.62},
    {"37.6173E", kLat, false, 0, "east or west in a latitude"},
    {"37.62E+", kLon, false, 0, "a sign inside the angle"},
    // Unit marks give their numbers minutes or seconds; the others follow in turn.
    {"30'", kLat, true, 0.5},
    {"45'21\"", kLat, true, 45 / 60. + 21 / 3600.},
    {"55°21″", kLat, true, 55 + 21 / 3600.},
    {"55°21ʺ", kLat, true, 55 + 21 / 3600.},
    {"55°30′′", kLat, true, 55 + 30 / 3600.},
    {"55’30”", kLat, true, 55 / 60. + 30 / 3600.},
    {"45ʹ 21", kLat, true, 45 / 60. + 21 / 3600.},
    {"55 ' 30", kLat, true, 55 / 60. + 30 / 3600.},
    {"55°45,5'", kLat, true, 55 + 45.5 / 60},
    {"30'' N", kLat, true, 30 / 3600.},
    {"55 45 30'", kLat, false, 0, "minutes after minutes"},
    {"10\" 5'", kLat, false, 0, "minutes after seconds"},
    {"20\" 10", kLat, false, 0, "a number after seconds"},
    {"61'", kLat, false, 61 / 60., "61 minutes > 60"},
    {"55.5' 30\"", kLat, false, 0, "a number after a decimal fraction"},
    // Dashes pasted for a minus.
    {"—33.8688", kLat, true, -33.8688},
    {"−33.5", kLat, true, -33.5},
    {"– 33.5", kLat, true, -33.5},
    {"‐33.5", kLat, true, -33.5},
    {"－33.5", kLat, true, -33.5},
    // Range tests.
    {"55 60", kLat, true, 56},
    {"55 61", kLat, false, 55 + 61 / 60., "61 minutes > 60"},
    {"90", kLat, true, 90},
    {"90 30", kLat, false, 90.5, "90.5 degrees in all > 90"},
    {"-89 61", kLat, false, -(89 + 61 / 60.), "61 minutes > 60"},
    {"95", kLat, false, 95, "95 degrees > 90"},
    {"180 59 59", kLon, true, 180 + 59 / 60. + 59 / 3600.},
    {"181", kLon, false, 181, "181 degrees > 180"},
    {"-0", kLat, true, 0},
    // Texts without a digit, and components that hold a digit but are no number.
    {"abc", kLat, false, 0, "no digit"},
    {" ", kLat, false, 0, "no digit"},
    {"S", kLon, false, 0, "no digit"},
    {"55..5", kLat, false, 0, "not a number: 55..5"},
    {"1,234.5", kLat, false, 0, "not a number: 1,234.5"},
    {"5-5", kLat, false, 0, "a sign inside the angle"},
    {"55 30..5", kLat, false, 55, "not a number: 30..5"},
    // A component too large for a double ends the reading.
    {"55 1" + std::string(400, '0'), kLat, false, 55, "a number beyond the double range"},
};

std::string Cp1251(const std::string& utf8) {
    std::string bytes;
    EXPECT_TRUE(Cp1251FromUtf8(utf8, bytes)) << utf8;
    return bytes;
}

class CoordUnderLocale : public UnderSeparatorLocale {};
INSTANTIATE_TEST_SUITE_P(Separators, CoordUnderLocale, testing::ValuesIn(kSeparatorLocales));

TEST_P(CoordUnderLocale, AngleTable) {
    for (const auto& c : kAngleCases) {
        SCOPED_TRACE("text \"" + c.text.substr(0, 40) +
                     (c.isLatitude ? "\" latitude" : "\" longitude"));
        const std::string bytes = Cp1251(c.text);
        double value = 99;
        std::string reason;
        EXPECT_EQ(CoordFromStr(bytes, c.isLatitude, value, reason), c.result);
        EXPECT_NEAR(value, c.value, kTolerance);
        EXPECT_EQ(reason, c.reason);
        double literal = 99;
        EXPECT_EQ(LiteralCoordFromStr(bytes, c.isLatitude, literal), c.result);
        EXPECT_EQ(literal, value);
    }
}

TEST(CoordFromStr, EmptyTextLeavesTheValueUntouched) {
    double value = 12.5;
    EXPECT_FALSE(CoordFromStr("", kLat, value));
    EXPECT_FALSE(CoordFromStr("", kLon, value));
    EXPECT_EQ(value, 12.5);
}

TEST(CoordFromStr, CleaningExamples) {
    EXPECT_EQ(CleanCoordText("55 45 30 +"), "55 45 30 +");
    EXPECT_EQ(CleanCoordText("  55   30  "), "55 30 ");
    EXPECT_EQ(CleanCoordText("55, 30"), "55 30");
    EXPECT_EQ(CleanCoordText("55. 30"), "55.30");
    EXPECT_EQ(CleanCoordText("55,X5"), "55 5");
    EXPECT_EQ(CleanCoordText("- 33.5"), "-33.5");
    EXPECT_EQ(CleanCoordText("abc"), "");
}

// Window text made of pieces that stress every rule: digits, blanks, signs, separators,
// marks, hemisphere words and other words in both scripts, and the dashes.
std::u16string RandomWindowText(std::mt19937& random) {
    static const std::u16string pieces[] = {
        u" ",  u" ",  u"  ",     u"+",  u"-",      u",",      u".",      u"0",
        u"1",  u"5",  u"9",      u"55", u"30",     u"e",      u"E",      u"N",
        u"s",  u"W",  u"X",      u"Q",  u"east",   u"North",  u"°",      u"'",
        u"\"", u"\t", u"′",      u"″",  u"с",      u"Ш",      u"ю",      u"ЮШ",
        u"вд", u"з",  u"Д",      u"ё",  u"Москва", u"\u2010", u"\u2011", u"\u2012",
        u"–",  u"—",  u"\u2015", u"−",  u"\uFE63", u"－",     u"±",      u"\u00A0"};
    std::uniform_int_distribution<int> count(0, 10), unit(1, 0xFFFD), choice(0, 19);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    std::u16string text;
    for (int n = count(random); n > 0; --n)
        text += choice(random) == 0 ? std::u16string(1, static_cast<char16_t>(unit(random)))
                                    : pieces[pick(random)];
    return text;
}

// The dashes as a step of their own: each becomes a hyphen-minus before the code page.
std::string LiteralWindowBytes(std::u16string text) {
    for (char16_t dash : {0x2010, 0x2011, 0x2012, 0x2013, 0x2014, 0x2015, 0x2212, 0xFE63, 0xFF0D})
        std::replace(text.begin(), text.end(), dash, u'-');
    return Cp1251FromUtf16(text);
}

TEST(CoordFromStr, LinearReadingEqualsTheLiteralRules) {
    std::mt19937 random(20261216);
    for (int n = 0; n < 200000; ++n) {
        const std::u16string window = RandomWindowText(random);
        const std::string text = Cp1251FromUtf16(window);
        ASSERT_EQ(text, LiteralWindowBytes(window));
        ASSERT_EQ(CleanCoordText(text), LiteralClean(text)) << "text \"" << text << "\"";
        for (bool isLatitude : {kLat, kLon}) {
            double value = 99, literal = 99;
            ASSERT_EQ(CoordFromStr(text, isLatitude, value),
                      LiteralCoordFromStr(text, isLatitude, literal))
                << "text \"" << text << "\"";
            ASSERT_EQ(value, literal) << "text \"" << text << "\"";
        }
    }
}

}  // namespace
