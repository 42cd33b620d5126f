#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>

#include "Cp1251.h"
#include "DmsFormat.h"
#include "FloatFormat.h"
#include "LiteralFixed8.h"
#include "u_CoordFromStr.h"

namespace {

struct FormatCase {
    double value;
    std::string text;
};

TEST(FormatFixed8, Table) {
    const FormatCase cases[] = {
        {0, "0.00000000"},
        {-0.0, "0.00000000"},
        {55.75, "55.75000000"},
        {-33.5, "-33.50000000"},
        {7412345.5, "7412345.50000000"},
        {0.5, "0.50000000"},
        {0.123456785,
         "0.12345678"},  // the double lies below ...785: 18 digits ...784999999999999995
        {0.123456775, "0.12345678"},  // and this one above ...775
        {0.000000005, "0.00000001"},  // half-up at the ninth decimal
        {0.0000000049999, "0.00000000"},
        {-0.0000000049, "0.00000000"},  // rounds to zero: no sign
        {-0.000000005, "-0.00000001"},
        {99.9999999951, "100.00000000"},  // the carry runs into a new digit
        {9.99999999999999999e-1, "1.00000000"},
        {1234567890123456789.0, "1234567890123456770.00000000"},  // 18 digits, then zeros
        {1e21, "1000000000000000000000.00000000"},
        {DBL_MAX, "179769313486231571" + std::string(291, '0') + ".00000000"},
        {DBL_TRUE_MIN, "0.00000000"},
        {NAN, "NAN"},
        {INFINITY, "INF"},
        {-INFINITY, "-INF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatFixed8(c.value, '.'), c.text);
    }
}

TEST(FormatFixed8, CommaSeparator) {
    EXPECT_EQ(FormatFixed8(55.75, ','), "55,75000000");
    EXPECT_EQ(FormatFixed8(-0.25, ','), "-0,25000000");
}

TEST(FormatFixed8, EveryWrittenNumberReadsBackToTheSameText) {
    std::mt19937_64 random(8);
    std::uniform_real_distribution<double> mantissa(-1, 1);
    std::uniform_int_distribution<int> exponent(-12, 25);
    for (int n = 0; n < 100000; ++n) {
        const double value = mantissa(random) * std::pow(10.0, exponent(random));
        for (char separator : {'.', ','}) {
            const std::string text = FormatFixed8(value, separator);
            double back;
            ASSERT_TRUE(TryStrToFloatAuto(text, back)) << text;
            ASSERT_EQ(FormatFixed8(back, separator), text) << value;
            const double ulp = std::nextafter(std::fabs(value), INFINITY) - std::fabs(value);
            ASSERT_LE(std::fabs(back - value), 5e-9 + ulp) << text;
            double angle;
            if (std::fabs(value) <= 90) {
                ASSERT_TRUE(CoordFromStr(text, true, angle)) << text;
                ASSERT_EQ(angle, back) << text;
            }
        }
    }
}

// Random magnitudes from 1e-12 to 1e25, and values a hair either side of the rounding
// halves at the ninth decimal, where the 18-digit step decides.
TEST(FormatFixed8, EqualsTheLiteralDigitByDigitRounding) {
    std::mt19937_64 random(15);
    std::uniform_real_distribution<double> mantissa(-1, 1);
    std::uniform_int_distribution<int> exponent(-12, 25);
    std::uniform_int_distribution<long long> units(0, 200000000000000LL);
    std::string appended = "row;";
    for (int n = 0; n < 200000; ++n) {
        const double half = (static_cast<double>(units(random)) + 0.5) * 1e-8;
        for (double value : {mantissa(random) * std::pow(10.0, exponent(random)), half,
                             std::nextafter(half, 0.0), std::nextafter(half, INFINITY), -half}) {
            for (char separator : {'.', ','}) {
                const std::string literal = LiteralFixed8(value, separator);
                ASSERT_EQ(FormatFixed8(value, separator), literal) << value;
                appended.resize(4);
                AppendFixed8(appended, value, separator);
                ASSERT_EQ(appended, "row;" + literal);
            }
        }
    }
    // Exact ties at the 18th digit, j / 2^18 and j / 2^20 for odd j, where the 18 digits
    // round to even.
    for (long long j = 1; j < 4000000; j += 2 * 997)
        for (double value : {std::ldexp(static_cast<double>(j + (1LL << 20)), -18),
                             std::ldexp(static_cast<double>(j + (1LL << 30)), -20)})
            ASSERT_EQ(FormatFixed8(value, '.'), LiteralFixed8(value, '.')) << value;
    for (double value : {1e9 - 5e-9, 999999999.999999995, 1e9, 1e17, 1e18, 1e19, 5e-9, 4.9e-9, 1.0,
                         9.999999999999999, 10.0, 1.000003814697265625, 99999999.999999995})
        EXPECT_EQ(FormatFixed8(value, '.'), LiteralFixed8(value, '.')) << value;
}

TEST(FormatDms, Table) {
    struct Case {
        double degrees;
        bool latitude;
        const char* text;
    };
    const Case cases[] = {
        {55.758333333333, true, "55 45 30.0000N"},
        {-0.5, false, "0 30 00.0000W"},
        {59.99999999999, true, "60 00 00.0000N"},
        {180, false, "180 00 00.0000E"},
        {10.000001, false, "10 00 00.0036E"},
        // Zero, and an angle that rounds to no seconds, takes the positive side.
        {-1e-8, true, "0 00 00.0000N"},
        {-1e-9, true, "0 00 00.0000N"},
        {1e-12, true, "0 00 00.0000N"},
        {0.0, true, "0 00 00.0000N"},
        {-0.0, true, "0 00 00.0000N"},
        {-1e-8, false, "0 00 00.0000E"},
        {0.0, false, "0 00 00.0000E"},
        {-0.0, false, "0 00 00.0000E"},
        // The smallest angle written is still on its side.
        {-0.0001 / 3600, true, "0 00 00.0001S"},
        {-0.0001 / 3600, false, "0 00 00.0001W"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatDms(c.degrees, c.latitude), c.text);
        // The written angle is input again, to the 0.0001 arc-second written.
        double back;
        ASSERT_TRUE(CoordFromStr(c.text, c.latitude, back));
        EXPECT_NEAR(back, c.degrees, 0.00005 / 3600);
    }
}

// With the marks people write, as the window shows angles; read back once brought to the
// code page, as window text is.
TEST(FormatDmsMarks, Table) {
    struct Case {
        double degrees;
        bool latitude;
        int decimals;
        char separator;
        const char* text;
    };
    const Case cases[] = {
        {55.755988888889, true, 4, '.', "55°45′21.5600″N"},
        {37.617777777778, false, 2, ',', "37°37′04,00″E"},
        {-33.868820000000, true, 4, '.', "33°52′07.7520″S"},
        {-0.999999999999, false, 0, '.', "1°00′00″W"},
        {59.999999999999, true, 4, '.', "60°00′00.0000″N"},
        {-0.0000001, false, 2, '.', "0°00′00.00″E"},
        {-0.0, true, 4, ',', "0°00′00,0000″N"},
        {-0.0001, true, 0, '.', "0°00′00″N"},
        {-0.0001, true, 1, '.', "0°00′00.4″S"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = FormatDmsMarks(c.degrees, c.latitude, c.decimals, c.separator);
        EXPECT_EQ(text, c.text);
        std::string bytes;
        ASSERT_TRUE(Cp1251FromUtf8(text, bytes));
        double back;
        ASSERT_TRUE(CoordFromStr(bytes, c.latitude, back));
        EXPECT_NEAR(back, c.degrees, 0.5 / 3600 / std::pow(10, c.decimals));
    }
}

}  // namespace
