// Pasted pairs: which texts are split into two values, and where.
#include <gtest/gtest.h>

#include <string>

#include "CoordPair.h"
#include "Cp1251.h"

namespace {

// The two values of the split, or "" for a text that is not split.
std::string Split(const std::string& utf8, TPairKind kind) {
    std::string text;
    EXPECT_TRUE(Cp1251FromUtf8(utf8, text));
    const std::optional<TPairSplit> split = SplitCoordPair(text, kind);
    if (!split) return "";
    return text.substr(split->firstBegin, split->firstEnd - split->firstBegin) + "|" +
           text.substr(split->secondBegin, split->secondEnd - split->secondBegin);
}

TEST(SplitCoordPair, GeodeticPairsAsTheyArePasted) {
    struct Case {
        const char* text;
        const char* split;  // as code page 1251 shows it: primes become ' and "
    };
    const Case cases[] = {
        {"55.755831, 37.617673", "55.755831|37.617673"},
        {"55.755831,37.617673", "55.755831|37.617673"},
        {"  55.755831, 37.617673\n", "55.755831|37.617673"},
        {"55°45′21″N 37°37′04″E",
         "55\xB0"
         "45'21\"N|37\xB0"
         "37'04\"E"},
        {"55°45′21.5600″N 37°37′04.0000″E",
         "55\xB0"
         "45'21.5600\"N|37\xB0"
         "37'04.0000\"E"},
        {"55 45 21 37 37 04", "55 45 21|37 37 04"},
        {"55,75; 37,62", "55,75|37,62"},
        {"55,75\t37,62", "55,75|37,62"},
        {"55.75\t37.62\r\n", "55.75|37.62"},
        {"-33.8688, 151.2093", "-33.8688|151.2093"},
        {"N 55.75 E 37.62", "N 55.75|E 37.62"},
        // One value, pasted as it is.
        {"55,37", ""},
        {"55 45", ""},
        {"55.755831", ""},
        // Read two ways: 55.75 and 37.62, or 55 and 75°37.62′.
        {"55,75, 37,62", ""},
        {"55,75 37,62", ""},
        // Neither value reads, or three values.
        {"Moscow, Russia", ""},
        {"55.75, 37.62, 120", ""},
        {"95.1, 37.62", ""},
        {"55.75;", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Split(c.text, TPairKind::Geodetic), c.split) << c.text;
}

TEST(SplitCoordPair, PlanePairs) {
    struct Case {
        const char* text;
        const char* split;
    };
    const Case cases[] = {
        {"6181692.69, 7413462.16", "6181692.69|7413462.16"},
        {"6181692,69; 7413462,16", "6181692,69|7413462,16"},
        {"6 181 692,69\t7 413 462,16", "6 181 692,69|7 413 462,16"},
        {"6181692 7413462", "6181692|7413462"},
        {"6181692.69", ""},
        // A plane number takes no blank after its comma, so this reads one way only.
        {"6181692,69, 7413462,16", "6181692,69|7413462,16"},
        {"1e400, 5", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Split(c.text, TPairKind::Plane), c.split) << c.text;
}

// A pair pads to its longest with blanks inside; a longer text is none, however it reads.
TEST(SplitCoordPair, LongTextsAreNoPair) {
    const std::string pad((kLongestPair - 11) / 2, ' ');
    const std::string longest = pad + "55.75," + pad + "37.62";
    ASSERT_LE(longest.size(), kLongestPair);
    EXPECT_EQ(Split(longest, TPairKind::Geodetic), "55.75|37.62");
    EXPECT_EQ(Split("55.75," + std::string(kLongestPair, ' ') + "37.62", TPairKind::Geodetic), "");
    EXPECT_EQ(Split(std::string(1 << 20, ','), TPairKind::Plane), "");
}

}  // namespace
