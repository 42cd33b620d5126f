// The declination against NOAA's published WMM2025 test values and against a second
// implementation of the same model (the npm package geomagnetism under Node.js); the
// dates the model refuses; the date reading; the model files against their converter.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "MagneticDeclination.h"

namespace {

// NOAA gives the declination to a hundredth of a degree.
constexpr double kPublishedDegree = 0.01;
// Its yearly change to a millionth of a degree a year.
constexpr double kPublishedYearly = 2e-6;
// Two evaluations of the same coefficients differ only in their rounding.
constexpr double kSameModelDegree = 1e-6;

struct TTestValue {
    double year, heightKm, lat, lon, declination, yearlyChange;
};

std::vector<TTestValue> PublishedValues() {
    std::ifstream file(MAGNETIC_FIXTURES "/wmm2025-test-values.txt");
    std::vector<TTestValue> values;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        fields.imbue(std::locale::classic());
        TTestValue v{};
        fields >> v.year >> v.heightKm >> v.lat >> v.lon >> v.declination >> v.yearlyChange;
        values.push_back(v);
    }
    return values;
}

TEST(MagneticDeclination, MatchesNoaasTestValues) {
    const std::vector<TTestValue> values = PublishedValues();
    ASSERT_EQ(values.size(), 100u);
    for (const TTestValue& v : values) {
        SCOPED_TRACE(testing::Message() << v.year << " " << v.lat << " " << v.lon);
        const TDeclinationResult result =
            MagneticDeclination(v.lat, v.lon, v.heightKm * 1000, v.year);
        ASSERT_EQ(result.refusal, TDeclinationRefusal::None) << result.detail;
        EXPECT_NEAR(result.value.declination, v.declination, kPublishedDegree);
        EXPECT_NEAR(result.value.yearlyChange, v.yearlyChange, kPublishedYearly);
    }
}

// A few hundred points over the globe (short of the poles, where the declination turns
// fastest) at dates from the model's first day to its last.
TEST(MagneticDeclination, MatchesASecondImplementation) {
#ifdef _WIN32
    GTEST_SKIP() << "Node.js runs on the build machine";
#endif
    if (std::system("node --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no Node.js";
    struct TPoint {
        double lat, lon, heightKm, year;
    };
    std::vector<TPoint> points;
    for (double lat = -80; lat <= 80; lat += 20)
        for (double lon = -180; lon < 180; lon += 30)
            for (double year : {2025.0, 2026.37, 2028.9, 2030.0})
                points.push_back({lat + 0.5, lon + 0.25, lat > 0 ? 0.0 : 2.5, year});
    const std::filesystem::path input =
        std::filesystem::temp_directory_path() / ("declinations-" + std::to_string(getpid()));
    {
        std::ofstream out(input);
        out.precision(17);
        for (const TPoint& p : points)
            out << p.lat << " " << p.lon << " " << p.heightKm << " " << p.year << "\n";
    }
    const std::string command =
        "node " GEOMAGNETISM_DIR "/declinations.js " MAGNETIC_MODEL_JSON " < " + input.string();
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    for (int c; (c = std::fgetc(pipe)) != EOF;) output += static_cast<char>(c);
    ASSERT_EQ(pclose(pipe), 0);
    std::filesystem::remove(input);

    std::istringstream lines(output);
    lines.imbue(std::locale::classic());
    for (const TPoint& p : points) {
        SCOPED_TRACE(testing::Message() << p.year << " " << p.lat << " " << p.lon);
        double expected = 0;
        ASSERT_TRUE(lines >> expected);
        const TDeclinationResult result =
            MagneticDeclination(p.lat, p.lon, p.heightKm * 1000, p.year);
        ASSERT_EQ(result.refusal, TDeclinationRefusal::None);
        EXPECT_NEAR(result.value.declination, expected, kSameModelDegree);
    }
}

TEST(MagneticDeclination, RefusesDatesOutsideTheModelsYears) {
    struct Case {
        TCalendarDate date;
        bool refused;
    };
    const Case cases[] = {
        {{2024, 12, 31}, true}, {{2025, 1, 1}, false}, {{2030, 1, 1}, false},
        {{2030, 1, 2}, true},   {{1990, 6, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(IsoDate(c.date));
        const TDeclinationResult result = MagneticDeclination(55.75, 37.62, c.date);
        EXPECT_EQ(result.refusal,
                  c.refused ? TDeclinationRefusal::OutsideModelYears : TDeclinationRefusal::None);
        EXPECT_EQ(result.model.name, "WMM2025");
        if (c.refused) {
            EXPECT_EQ(DeclinationRefusalText(result, c.date),
                      IsoDate(c.date) +
                          " is outside the years of the magnetic model WMM2025 (2025.0 to 2030.0)");
        }
    }
}

TEST(MagneticDeclination, ReadsIsoDates) {
    struct Case {
        const char* text;
        bool read;
        TCalendarDate date;
    };
    const Case cases[] = {
        {"2026-12-17", true, {2026, 12, 17}},
        {"2028-02-29", true, {2028, 2, 29}},
        {"2000-02-29", true, {2000, 2, 29}},
        {"2027-02-29", false, {}},
        {"2100-02-29", false, {}},
        {"2026-2-17", false, {}},
        {"2026-13-01", false, {}},
        {"2026-04-31", false, {}},
        {"2026-00-10", false, {}},
        {"17.12.2026", false, {}},
        {"2026-12-17x", false, {}},
        {"+026-12-17", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TCalendarDate date{1, 1, 1};
        EXPECT_EQ(ReadIsoDate(c.text, date), c.read);
        const TCalendarDate expected = c.read ? c.date : TCalendarDate{1, 1, 1};
        EXPECT_EQ(date, expected);
        if (c.read) {
            EXPECT_EQ(IsoDate(date), c.text);
        }
    }
}

TEST(MagneticDeclination, CountsTheYearInDaysFromItsStart) {
    struct Case {
        TCalendarDate date;
        double year;
    };
    const Case cases[] = {
        {{2025, 1, 1}, 2025.0},
        {{2026, 12, 17}, 2026 + 350.0 / 365},
        {{2028, 3, 1}, 2028 + 60.0 / 366},
        {{2029, 12, 31}, 2029 + 364.0 / 365},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(DecimalYear(c.date), c.year) << IsoDate(c.date);
}

// The model in the tree is exactly what its converter makes of the coefficients beside it.
TEST(MagneticDeclination, ModelFilesAreTheConvertersOutput) {
#ifdef _WIN32
    GTEST_SKIP() << "the converter runs on the build machine";
#endif
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("wmm-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string command = "python3 " MAGNETIC_MODEL_DIR "/wmm-to-geographiclib.py " +
                                std::string(MAGNETIC_MODEL_JSON) + " " + folder.string();
    ASSERT_EQ(std::system(command.c_str()), 0);
    auto bytes = [](const std::filesystem::path& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    for (const char* name : {"wmm2025.wmm", "wmm2025.wmm.cof"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(bytes(folder / name), bytes(std::filesystem::path(MAGNETIC_MODEL_DIR) / name));
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
