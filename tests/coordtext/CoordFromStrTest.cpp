#include <gtest/gtest.h>

#include <random>
#include <string>

#include "LiteralClean.h"
#include "SeparatorLocale.h"
#include "u_CoordFromStr.h"

namespace {

constexpr double kTolerance = 1e-12;  // degrees; the table's values are exact sums
constexpr bool kLat = true, kLon = false;

struct AngleCase {
    std::string text;  // code page 1251 bytes; \xB0 is the degree sign
    bool isLatitude;
    bool result;
    double value;
};

const AngleCase kAngleCases[] = {
    {"55 45 30", kLat, true, 55 + 45 / 60. + 30 / 3600.},
    {"55\xB0"
     "45'30''N",
     kLat, true, 55 + 45 / 60. + 30 / 3600.},
    {"55\xB0"
     "45'30''S",
     kLat, true, -(55 + 45 / 60. + 30 / 3600.)},
    {"S 33.5", kLat, true, -33.5},
    {"N55.5", kLat, true, 55.5},
    {"-33,5", kLat, true, -33.5},
    {"55,5", kLat, true, 55.5},
    {"55.5", kLat, true, 55.5},
    {"55 45,5", kLat, true, 55 + 45.5 / 60},
    {"55 30,5 15", kLat, true, 55 + 30.5 / 60 + 15 / 3600.},
    {"55, 30", kLat, true, 55.5},
    {"55. 30", kLat, true, 55.3},
    {"55,X5", kLat, true, 55 + 5 / 60.},
    {"  55   30  ", kLat, true, 55.5},
    {"55 45 30 15", kLat, true, 55 + 45 / 60. + 30 / 3600.},  // a fourth component is never read
    {"55 30 s", kLat, true, -55.5},
    {"55 30 \xDE", kLat, true, -55.5},  // Ю
    {"55 30 \xFE", kLat, true, -55.5},  // ю
    {"55 30 \xD1", kLat, true, 55.5},   // С
    {"55 30 Q", kLat, true, 55.5},
    {"37 37 \xC2", kLon, true, 37 + 37 / 60.},     // В
    {"37 37 \xC7", kLon, true, -(37 + 37 / 60.)},  // З
    {"37 37 \xE7", kLon, true, -(37 + 37 / 60.)},  // з
    {"w 37.5", kLon, true, -37.5},
    {"-55 30 S", kLat, true, -55.5},
    {"55 -30", kLat, true, -54.5},
    // Hemisphere letters touching the number.
    {"55.5N", kLat, true, 55.5},
    {"55 45 30N", kLat, true, 55 + 45 / 60. + 30 / 3600.},
    {"37.6E", kLon, true, 37.6},
    {"33.5s", kLat, true, -33.5},
    {"1E1", kLat, true, 1 + 1 / 60.},
    // Russian abbreviations: "с. ш.", "ю. ш.", "в. д.", "з. д.".
    {"55\xB0"
     "45? \xF1. \xF8.",
     kLat, true, 55.75},
    {"33\xB0"
     "52? \xFE. \xF8.",
     kLat, true, -(33 + 52 / 60.)},
    {"37\xB0"
     "37? \xE2. \xE4.",
     kLon, true, 37 + 37 / 60.},
    {"37\xB0"
     "37? \xE7. \xE4.",
     kLon, true, -(37 + 37 / 60.)},
    // Range tests.
    {"55 60", kLat, true, 56},
    {"55 61", kLat, false, 55 + 61 / 60.},
    {"90", kLat, true, 90},
    {"90 30", kLat, false, 90.5},
    {"-89 61", kLat, false, -(89 + 61 / 60.)},
    {"95", kLat, false, 95},
    {"180 59 59", kLon, true, 180 + 59 / 60. + 59 / 3600.},
    {"181", kLon, false, 181},
    {"-0", kLat, true, 0},
    // Texts without a digit, and components that hold a digit but are no number.
    {"abc", kLat, false, 0},
    {" ", kLat, false, 0},
    {"S", kLon, false, 0},
    {"55..5", kLat, false, 0},
    {"1,234.5", kLat, false, 0},
    {"5-5", kLat, false, 0},
    {"55 30..5", kLat, false, 55},
    // A component too large for a double ends the reading.
    {"55 1" + std::string(400, '0'), kLat, false, 55},
};

class CoordUnderLocale : public UnderSeparatorLocale {};
INSTANTIATE_TEST_SUITE_P(Separators, CoordUnderLocale, testing::ValuesIn(kSeparatorLocales));

TEST_P(CoordUnderLocale, AngleTable) {
    for (const auto& c : kAngleCases) {
        SCOPED_TRACE("text \"" + c.text.substr(0, 40) +
                     (c.isLatitude ? "\" latitude" : "\" longitude"));
        double value = 99;
        EXPECT_EQ(CoordFromStr(c.text, c.isLatitude, value), c.result);
        EXPECT_NEAR(value, c.value, kTolerance);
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

TEST(CoordFromStr, LinearCleaningEqualsTheLiteralPass) {
    // Heavy on blanks, signs, separators and digits; letters, marks and every byte too.
    const std::string alphabet = "      ++--,,,...0123456789NSEWX\xB0'\"\t\xDE\xFE";
    std::mt19937 random(20261216);
    std::uniform_int_distribution<int> length(0, 24), pick(0, alphabet.size() - 1), byte(0, 255),
        choice(0, 9);
    for (int n = 0; n < 200000; ++n) {
        std::string text(length(random), ' ');
        for (char& c : text)
            c = choice(random) == 0 ? static_cast<char>(byte(random)) : alphabet[pick(random)];
        ASSERT_EQ(CleanCoordText(text), LiteralClean(text)) << "text \"" << text << "\"";
    }
}

}  // namespace
