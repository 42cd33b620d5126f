// sk42batch --declination: the declination of the sheets' point on the day, the
// convergence of its plane's grid against GeographicLib's exact transverse Mercator
// computed here, the direction correction between them, and the days refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>

#include "BatchProgram.h"
#include "GeodesyReference.h"
#include "MagneticDeclination.h"
#include "MagneticReference.h"

namespace {

// Eight decimals are written.
constexpr double kWrittenDegree = 6e-9;
// The convergence from two projected points 22 m apart on the meridian.
constexpr double kConvergenceDegree = 1e-7;
// The declination at the written point, whose eight decimals move it by up to 0.5 mm.
constexpr double kAtTheWrittenPointDegree = 1e-7;

double Number(const std::string& text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

TEST_F(Sk42Batch, DeclinationConvergenceAndDirectionCorrectionColumns) {
    const ProgramRun run = Program({"--from", "wgs84", "--declination", "2026-06-01"},
                                   "55.75;37.62\n-33.86;151.21\n95;0\n");
    EXPECT_EQ(run.status, 1);  // the third line's latitude
    const std::vector<std::string> rows = run.Rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0],
              "line;wgs84_lat;wgs84_lon;sk42_lat;sk42_lon;zone;north;gk_easting;gk_northing;"
              "declination;gk_convergence;gk_direction_correction;status");
    for (int row = 1; row <= 2; ++row) {
        SCOPED_TRACE(rows[row]);
        const std::vector<std::string> f = Fields(rows[row]);
        ASSERT_EQ(f.size(), 13u);
        const double lat = Number(f[3]), lon = Number(f[4]);
        const int zone = static_cast<int>(Number(f[5]));
        double x, y, gamma, k;
        reference::KrassowskyTM().Forward(reference::CentralMeridian(zone), lat, lon, x, y, gamma,
                                          k);
        const double magnetic =
            reference::Wmm2025Declination(Number(f[1]), Number(f[2]), 2026, 6, 1);
        const double declination = Number(f[9]), convergence = Number(f[10]);
        EXPECT_NEAR(declination, magnetic, kAtTheWrittenPointDegree);
        EXPECT_NEAR(convergence, gamma, kConvergenceDegree);
        EXPECT_NEAR(Number(f[11]), declination - convergence, 2 * kWrittenDegree);
        EXPECT_EQ(f[12], "ok");
    }
    EXPECT_EQ(Fields(rows[3])[9], "");
}

// The declination is the field's at the row's WGS84 point, the model's own frame, whichever
// system's sheets the row has: the SK-42 numbers of the same point lie up to hundreds of
// metres away, which turned it by up to 0.77'.
TEST_F(Sk42Batch, DeclinationIsThatOfTheWgs84PointWhateverTheSystems) {
    const std::string points = "55.75;37.62\n43.12;131.9\n64.73;177.5\n54.71;20.51\n";
    const double wgs84[][2] = {{55.75, 37.62}, {43.12, 131.9}, {64.73, 177.5}, {54.71, 20.51}};
    for (const char* to : {"", "pz90.11", "sk95-gk", "gsk2011,sk42", "sk42-gk"}) {
        SCOPED_TRACE(to);
        std::vector<std::string> arguments = {"--from", "wgs84", "--declination", "2026-06-01"};
        if (*to) arguments.insert(arguments.end(), {"--to", to});
        const ProgramRun run = Program(arguments, points);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<std::string> rows = run.Rows();
        const std::vector<std::string> names = Fields(rows[0]);
        const std::size_t column =
            std::find(names.begin(), names.end(), "declination") - names.begin();
        ASSERT_LT(column, names.size()) << rows[0];
        for (std::size_t row = 1; row < rows.size(); ++row) {
            const double lat = wgs84[row - 1][0], lon = wgs84[row - 1][1];
            EXPECT_NEAR(Number(Fields(rows[row])[column]),
                        reference::Wmm2025Declination(lat, lon, 2026, 6, 1), kWrittenDegree)
                << rows[row];
        }
    }
}

TEST_F(Sk42Batch, DeclinationColumnsAreNamedAsTheirPlane) {
    const ProgramRun run = Program({"--from", "wgs84", "--to", "sk95,gsk2011-gk", "--zone-width",
                                    "3", "--sheets", "100k", "--declination", "2027-01-15"},
                                   "55.75;37.62\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.Rows()[0].find(
                  ";sk95_sheet_100k;declination;sk95_gk3_convergence;sk95_gk3_direction_correction;"
                  "status"),
              std::string::npos)
        << run.Rows()[0];
}

TEST_F(Sk42Batch, DeclinationDaysOutsideTheModelOrUnreadAreRefused) {
    const struct {
        const char* day;
        const char* err;
    } cases[] = {
        {"2031-01-01",
         "--declination: 2031-01-01 is outside the years of the magnetic model WMM2025 (2025.0 to "
         "2030.0)"},
        {"2024-12-31",
         "--declination: 2024-12-31 is outside the years of the magnetic model WMM2025 (2025.0 to "
         "2030.0)"},
        {"2026-6-1", "--declination: a day as YYYY-MM-DD, such as 2026-12-17"},
        {"2027-02-29", "--declination: a day as YYYY-MM-DD, such as 2026-12-17"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        const ProgramRun run =
            Program({"--from", "wgs84", "--declination", c.day}, "55.75;37.62\n");
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    }
    EXPECT_EQ(Program({"--sheet-bounds", "N-37-4", "--declination", "2026-06-01"}).status, 2);
}

}  // namespace
