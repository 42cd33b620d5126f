// Heights through the chains against references that stand apart from the engine: a round
// trip through GSK-2011, the SK-42 shifts computed here in three dimensions (geodetic to
// geocentric with GeographicLib, the seven parameters as the standards write them,
// coordinate-frame rotations, and back), and the EGM96 undulations of PROJ's grid read and
// interpolated here from the file itself.
#include <gtest/gtest.h>

#include <GeographicLib/Geocentric.hpp>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "PointConverter.h"
#include "Proj4.h"
#include "Systems.h"
#include "Tolerances.h"

namespace {

constexpr double kMetresPerDegree = 111320;

TConversion Conversion(std::string_view from, std::string_view to, TShift shift = TShift::Gost2001,
                       bool normalHeights = false) {
    TConversion conversion;
    conversion.from = *BuiltInSystems().Find(from);
    conversion.to = {*BuiltInSystems().Find(to)};
    conversion.shift = shift;
    conversion.normalHeights = normalHeights;
    return conversion;
}

// Metres between two geodetic points a few millimetres apart.
double Apart(double lat, double lon, double otherLat, double otherLon) {
    return std::hypot((lat - otherLat) * kMetresPerDegree,
                      (lon - otherLon) * kMetresPerDegree * std::cos(lat * std::numbers::pi / 180));
}

class Heights : public testing::Test {
  protected:
    void SetUp() override { LoadProjLibrary(ProjLibFileName, true); }
};

struct THeightPoint {
    double lat, lon, height;
};

// From Kaliningrad to Chukotka, below the sea and on summits.
const std::vector<THeightPoint> kPoints = {
    {55.75, 37.62, 150}, {54.71, 20.51, -5},     {43.35, 42.44, 5642},
    {69.35, 88.2, 40},   {64.73, 177.5, 1200.5}, {43.12, 131.9, -400},
};

TEST_F(Heights, RoundTripThroughGsk2011KeepsTheHeightWithinAMillimetre) {
    TPointConverter there(Conversion("wgs84", "gsk2011")), back(Conversion("gsk2011", "wgs84"));
    for (const THeightPoint& point : kPoints) {
        SCOPED_TRACE(std::to_string(point.lat) + " " + std::to_string(point.lon));
        TConvertedValues gsk2011, wgs84;
        there.FromGeodetic(point.lon, point.lat, point.height, gsk2011);
        const TSystemPoint& middle = gsk2011.outputs[0];
        ASSERT_FALSE(gsk2011.Failed());
        back.FromGeodetic(*middle.lon, *middle.lat, *middle.height, wgs84);
        const TSystemPoint& end = wgs84.outputs[0];
        ASSERT_TRUE(end.height);
        EXPECT_NEAR(*end.height, point.height, kMillimetre);
        EXPECT_LT(Apart(*end.lat, *end.lon, point.lat, point.lon), kMillimetre);
        // The shift moves the point in height too, which a dropped height would not show.
        EXPECT_GT(std::abs(*middle.height - point.height), 0.1);
    }
}

// Seven parameters as the standards print them: metres, arc-seconds and parts per million,
// rotations of the coordinate frame, from the first system to the second.
struct TCoordinateFrame {
    double tx, ty, tz, rx, ry, rz, ppm;
    std::array<double, 3> Apply(double x, double y, double z) const {
        const double second = std::numbers::pi / 648000, m = 1 + ppm * 1e-6;
        const double ax = rx * second, ay = ry * second, az = rz * second;
        return {m * (x + az * y - ay * z) + tx, m * (-az * x + y + ax * z) + ty,
                m * (ay * x - ax * y + z) + tz};
    }
};

struct TEllipsoid {
    double a, f;
};
constexpr TEllipsoid kKrassowsky{6378245, 1 / 298.3}, kWgs84{6378137, 1 / 298.257223563},
    kPz9011{6378136, 1 / 298.25784};

struct TShiftCase {
    std::string what;
    std::string_view to;
    TShift shift;
    TCoordinateFrame frame;
    TEllipsoid ellipsoid;
};

const std::vector<TShiftCase> kShiftCases = {
    {"GOST R 51794-2001",
     "wgs84",
     TShift::Gost2001,
     {23.92, -141.27, -80.9, 0, -0.35, -0.82, -0.12},
     kWgs84},
    {"GOST R 51794-2008",
     "wgs84",
     TShift::Gost2008,
     {23.57, -140.95, -79.8, 0, -0.35, -0.79, -0.22},
     kWgs84},
    {"GOST 32453-2017, SK-42 to PZ-90.11",
     "pz90.11",
     TShift::Gost2001,
     {23.557, -140.844, -79.778, -0.00230, -0.34646, -0.79421, -0.228},
     kPz9011},
};

TEST_F(Heights, Sk42HeightsFollowTheShiftInThreeDimensions) {
    const GeographicLib::Geocentric krassowsky(kKrassowsky.a, kKrassowsky.f);
    for (const TShiftCase& c : kShiftCases) {
        const GeographicLib::Geocentric target(c.ellipsoid.a, c.ellipsoid.f);
        TPointConverter converter(Conversion("sk42", c.to, c.shift));
        for (const THeightPoint& point : kPoints) {
            SCOPED_TRACE(c.what + " at " + std::to_string(point.lat) + " " +
                         std::to_string(point.lon));
            double x, y, z, lat, lon, height;
            krassowsky.Forward(point.lat, point.lon, point.height, x, y, z);
            const std::array<double, 3> shifted = c.frame.Apply(x, y, z);
            target.Reverse(shifted[0], shifted[1], shifted[2], lat, lon, height);
            TConvertedValues values;
            converter.FromGeodetic(point.lon, point.lat, point.height, values);
            const TSystemPoint& out = values.outputs[0];
            ASSERT_TRUE(out.height);
            EXPECT_NEAR(*out.height, height, kMillimetre);
            EXPECT_LT(Apart(*out.lat, *out.lon, lat, lon), kMillimetre);
        }
    }
}

// The two-dimensional chain's height that comes back (the separation of the ellipsoids,
// at Moscow about -4.3 m from WGS84 to SK-42, +5.5 m from SK-42 to PZ-90.11) is no height
// of the point: without a height in, no output has one, geodetic or plane, whichever way.
TEST_F(Heights, NoHeightInGivesNoneOut) {
    const std::pair<std::string_view, std::string_view> pairs[] = {
        {"sk42", "wgs84"}, {"wgs84", "sk42"}, {"sk42", "pz90.11"}, {"wgs84", "gsk2011-gk"}};
    for (const auto& [from, to] : pairs) {
        SCOPED_TRACE(std::string(from) + " to " + std::string(to));
        TPointConverter converter(Conversion(from, to));
        TConvertedValues values;
        converter.FromGeodetic(37.62, 55.75, values);
        ASSERT_FALSE(values.Failed());
        EXPECT_FALSE(values.outputs[0].height);
        EXPECT_FALSE(values.normalHeight);
    }
    TPointConverter plane(Conversion("gk", "wgs84"));
    TConvertedValues values;
    plane.FromPlane(7413462.158, 6181692.689, values);
    ASSERT_FALSE(values.Failed());
    EXPECT_FALSE(values.outputs[0].height);
}

// A number in the height field that no point's height can be fails the point, saying why,
// instead of moving it (a northing taken for the height shifts it 62 m; -10,000 km gives
// the antipode); the bounds themselves are heights.
TEST_F(Heights, HeightsNoPointCanHaveFailThePoint) {
    struct Case {
        double height;
        bool refused;
    };
    const Case cases[] = {
        {6181692.69, true}, {-1e7, true},    {-12000.001, true}, {100000.001, true},
        {1e300, true},      {-12000, false}, {100000, false},    {0, false},
        {8848.86, false},   {-10994, false},
    };
    TPointConverter geodetic(Conversion("wgs84", "gk")), plane(Conversion("gk", "wgs84"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        TConvertedValues fromGeodetic, fromPlane;
        geodetic.FromGeodetic(37.62, 55.75, c.height, fromGeodetic);
        plane.FromPlane(7413462.158, 6181692.689, c.height, fromPlane);
        for (const TConvertedValues* values : {&fromGeodetic, &fromPlane}) {
            EXPECT_EQ(values->Failed(), c.refused);
            if (c.refused) {
                EXPECT_EQ(values->reason.code, TReasonCode::HeightOutOfRange);
                EXPECT_EQ(EnglishText(values->reason), "height outside -12 km to +100 km");
                EXPECT_FALSE(values->outputs[0].easting || values->outputs[0].lat);
            }
        }
    }
}

// PROJ's EGM96 grid as the GTX file has it: a header of the south-west node, the spacing in
// degrees and the numbers of rows and columns (big-endian doubles and 32-bit integers),
// then 32-bit floats row by row from the south, each from the west; the columns go round
// the globe. Bilinear between the four nodes around a point.
class TGtxGrid {
  public:
    explicit TGtxGrid(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        south_ = Double(in), west_ = Double(in), step_lat_ = Double(in), step_lon_ = Double(in);
        rows_ = static_cast<int>(Word(in)), columns_ = static_cast<int>(Word(in));
        nodes_.resize(static_cast<std::size_t>(rows_) * columns_);
        for (float& node : nodes_) {
            const uint32_t bits = Word(in);
            std::memcpy(&node, &bits, sizeof node);
        }
    }
    bool Read() const { return rows_ > 0 && columns_ > 0; }

    double At(double lat, double lon) const {
        const double row = (lat - south_) / step_lat_;
        double column = std::fmod(lon - west_, 360.0) / step_lon_;
        if (column < 0) column += 360.0 / step_lon_;
        const int r = std::min(static_cast<int>(row), rows_ - 2), c = static_cast<int>(column);
        const double dr = row - r, dc = column - c;
        const auto node = [&](int i, int j) { return nodes_[i * columns_ + j % columns_]; };
        return (1 - dr) * ((1 - dc) * node(r, c) + dc * node(r, c + 1)) +
               dr * ((1 - dc) * node(r + 1, c) + dc * node(r + 1, c + 1));
    }

  private:
    static uint64_t Bytes(std::ifstream& in, int count) {
        uint64_t value = 0;
        for (int i = 0; i < count; ++i) value = value << 8 | static_cast<unsigned char>(in.get());
        return value;
    }
    static uint32_t Word(std::ifstream& in) { return static_cast<uint32_t>(Bytes(in, 4)); }
    static double Double(std::ifstream& in) {
        const uint64_t bits = Bytes(in, 8);
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    double south_ = 0, west_ = 0, step_lat_ = 1, step_lon_ = 1;
    int rows_ = 0, columns_ = 0;
    std::vector<float> nodes_;
};

const char* const kGridPath = "/usr/share/proj/egm96_15.gtx";  // Debian's proj-data

// Points between the grid's nodes, on one, either side of the date line, at the poles.
const std::vector<std::array<double, 2>> kGeoidPoints = {
    {55.75, 37.62},  {55.75, 37.75}, {0.1, -0.1},    {-33.9, 18.4},  {64.73, 179.9},
    {64.73, -179.9}, {89.9, 10.3},   {-89.95, 45.0}, {27.99, 86.93}, {4.1, 79.6},
};

TEST_F(Heights, Egm96UndulationsAreTheGridsOwn) {
    const TGtxGrid grid(kGridPath);
    ASSERT_TRUE(grid.Read());
    TPointConverter converter(Conversion("wgs84", "wgs84", TShift::Gost2001, true));
    for (const auto& [lat, lon] : kGeoidPoints) {
        SCOPED_TRACE(std::to_string(lat) + " " + std::to_string(lon));
        TConvertedValues values;
        converter.FromGeodetic(lon, lat, 0.0, values);
        ASSERT_FALSE(values.Failed()) << values.reason.arguments.size();
        // A normal height of 0 lies on the geoid: its ellipsoidal height is the undulation.
        EXPECT_NEAR(*values.outputs[0].height, grid.At(lat, lon), kMillimetre);
        EXPECT_NEAR(*values.normalHeight, 0, kMicrometre);
    }
}

// A normal height typed in another system: its WGS84 height is the height plus the
// undulation where the point lies in WGS84, and the normal height comes back as typed.
TEST_F(Heights, NormalHeightsGoThroughEverySystem) {
    const TGtxGrid grid(kGridPath);
    ASSERT_TRUE(grid.Read());
    for (std::string_view from : {"sk42", "sk95", "gsk2011", "pz90.11"}) {
        TPointConverter converter(Conversion(from, "wgs84", TShift::Gost2001, true));
        for (const THeightPoint& point : kPoints) {
            SCOPED_TRACE(std::string(from) + " at " + std::to_string(point.lat));
            TConvertedValues values;
            converter.FromGeodetic(point.lon, point.lat, point.height, values);
            ASSERT_FALSE(values.Failed());
            const TSystemPoint& wgs84 = values.outputs[0];
            EXPECT_NEAR(*wgs84.height, point.height + grid.At(*wgs84.lat, *wgs84.lon), kMillimetre);
            EXPECT_NEAR(*values.normalHeight, point.height, kMillimetre);
        }
    }
}

}  // namespace
