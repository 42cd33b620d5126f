// System files: what they define converts there and back, a key's and a projection's
// plane agree with their own arithmetic and PROJ's, and a broken file is refused with the
// line named.
#include <gtest/gtest.h>
#include <proj.h>

#include <cmath>
#include <string>
#include <vector>

#include "PointConverter.h"
#include "Proj4.h"
#include "ProjDatabase.h"
#include "ProjWkt.h"
#include "SystemFile.h"
#include "SystemFit.h"
#include "Tolerances.h"

namespace {

// Tolerance in metres for round trips on a plane; a tenth of a millimetre. The similarity fit's
// residual is also held under it.
constexpr double kTenthMillimetre = 1e-4;
// Radians per degree. The datum round trip multiplies it into a latitude so it can take the cosine
// that shrinks a degree of longitude.
constexpr double kDegree = 3.14159265358979323846 / 180;

// An MSK-like system: transverse Mercator on GSK-2011 with its own meridian and origin.
constexpr const char* kMskLike =
    "# a made-up system for the tests\n"
    "name: Test MSK\n"
    "base: gsk2011\n"
    "projection: +proj=tmerc +lat_0=0 +lon_0=38.48333333333 +k=1 +x_0=1250000 "
    "+y_0=-5412900.566\n";

// A similarity key on SK-42's zone 7 plane. The file holds an origin on the base plane and a local
// origin in local coordinates. The comment after the key's value is ignored, since every test that
// reads this text needs the read to succeed.
constexpr const char* kKey =
    "name: Test key\n"
    "base: sk42\n"
    "zone: 7\n"
    "key: similarity   # rotated and scaled\n"
    "origin: 7400000 6170000\n"
    "local-origin: 10000 20000\n"
    "scale: 1.0000123\n"
    "rotation: 0.7\n";

// A geodetic system of its own: SK-42's ellipsoid and a shift to GSK-2011 of the size of
// SK-42's, position-vector rotations.
constexpr const char* kDatum =
    "name: Test datum\n"
    "base: gsk2011\n"
    "ellipsoid: +ellps=krass\n"
    "shift: 23.6 -140.9 -79.8 0.0023 0.3465 0.7942 -0.228\n";

// Builds a conversion from one endpoint to one or more endpoints. Each target fills its own slot
// in outputs, in the order given. Leaving zone empty passes no zone.
TConversion Between(TEndpoint from, std::vector<TEndpoint> to, std::optional<int32_t> zone = {}) {
    TConversion conversion;
    conversion.from = std::move(from);
    conversion.to = std::move(to);
    conversion.zone = zone;
    return conversion;
}

// ReadSystemText returns either the system or a refusal string. Here a refusal becomes a non-fatal
// failure carrying its text, and the function returns nullptr, so the caller's ASSERT_TRUE ends
// the test. The default name "test.sys" is the one refusals quote, as the swapped-axes test
// expects.
TSystemPtr Read(const std::string& text, const std::string& name = "test.sys") {
    auto read = ReadSystemText(text, name);
    if (const auto* refused = std::get_if<std::string>(&read)) {
        ADD_FAILURE() << *refused;
        return nullptr;
    }
    return std::get<TSystemPtr>(read);
}

// The fixture loads the PROJ library before each test that converts points. The SystemFileText
// tests only read text and run without it.
class SystemFile : public testing::Test {
  protected:
    void SetUp() override { LoadProjLibrary(ProjLibFileName, true); }
};

// Each local plane goes to a known system and back, and must land within a tenth of a millimetre
// of where it started.
TEST_F(SystemFile, LocalToKnownToLocalRoundTrips) {
    for (const char* text : {kMskLike, kKey}) {
        const TSystemPtr local = Read(text);
        ASSERT_TRUE(local);
        SCOPED_TRACE(local->captions.name);
        // An endpoint pairs a system with true for its plane or false for its geodetic
        // coordinates, as every test here uses it.
        const TEndpoint localPlane{local, true};
        // The four known systems mix geodetic and plane ones, so both return paths below are
        // taken.
        for (const char* word : {"wgs84", "sk42", "gk", "gsk2011-gk"}) {
            SCOPED_TRACE(word);
            const TEndpoint known = *BuiltInSystems().Find(word);
            // Zone 7 is given both ways, so the known Gauss-Kruger planes are zone 7's.
            const TConversion there = Between(localPlane, {known}, 7);
            const TConversion back = Between(known, {localPlane}, 7);
            TPointConverter toKnown(there), toLocal(back);
            for (const auto& [e, n] :
                 {std::array<double, 2>{1250000, 753000}, std::array<double, 2>{1268000, 741000}}) {
                // The key's local eastings are near its origin's.
                const double easting = local->local->key ? e - 1240000 : e;
                const double northing = local->local->key ? n - 733000 : n;
                TConvertedValues known_, local_;
                toKnown.FromPlane(easting, northing, known_);
                ASSERT_FALSE(known_.Failed()) << EnglishText(known_.reason);
                const TSystemPoint& p = known_.outputs[0];
                // A plane endpoint is fed back its easting and northing; a geodetic one is fed its
                // longitude and latitude.
                if (known.plane)
                    toLocal.FromPlane(*p.easting, *p.northing, local_);
                else
                    toLocal.FromGeodetic(*p.lon, *p.lat, local_);
                ASSERT_FALSE(local_.Failed()) << EnglishText(local_.reason);
                EXPECT_NEAR(*local_.outputs[0].easting, easting, kTenthMillimetre);
                EXPECT_NEAR(*local_.outputs[0].northing, northing, kTenthMillimetre);
            }
        }
    }
}

// A datum's geodetic points and its plane's, to every kind of system and back.
TEST_F(SystemFile, DatumToKnownToDatumRoundTrips) {
    // The datum file must read; every loop below uses it.
    const TSystemPtr datum = Read(kDatum);
    ASSERT_TRUE(datum);
    // With plane false the start is geodetic degrees; with plane true it is the datum's
    // Gauss-Kruger plane.
    for (bool plane : {false, true})
        for (const char* word : {"wgs84", "sk42", "gk", "gsk2011", "gsk2011-gk", "sk95"}) {
            SCOPED_TRACE(std::string(word) + (plane ? " from the plane" : ""));
            const TEndpoint local{datum, plane}, known = *BuiltInSystems().Find(word);
            TPointConverter toKnown(Between(local, {known}, 7)),
                toLocal(Between(known, {local}, 7));
            TConvertedValues there, back;
            // The easting starts with the zone number 7, as the datum's zone 7 false easting of
            // 7250000 does.
            if (plane)
                toKnown.FromPlane(7413345.1, 6181699.7, 150.0, there);
            else
                toKnown.FromGeodetic(37.62, 55.75, 150.0, there);
            ASSERT_FALSE(there.Failed()) << EnglishText(there.reason);
            const TSystemPoint& p = there.outputs[0];
            // The height is carried through both legs, so a shift that changed the height without
            // undoing it would show at the last check.
            if (known.plane)
                toLocal.FromPlane(*p.easting, *p.northing, p.height, back);
            else
                toLocal.FromGeodetic(*p.lon, *p.lat, p.height, back);
            ASSERT_FALSE(back.Failed()) << EnglishText(back.reason);
            const TSystemPoint& q = back.outputs[0];
            if (plane) {
                EXPECT_NEAR(*q.easting, 7413345.1, kTenthMillimetre);
                EXPECT_NEAR(*q.northing, 6181699.7, kTenthMillimetre);
            } else {
                // In metres: the inverse of PROJ's Helmert is its transpose, off by the
                // square of the rotations, some 0.05 mm.
                constexpr double kMetresPerDegree = 111320;
                // Differences are turned into metres so one tolerance serves both axes. At 55.75°
                // the cosine is about 0.563, so 0.1 mm is about 1.6e-9° of longitude. For latitude
                // it is about 9.0e-10°.
                EXPECT_NEAR((*q.lon - 37.62) * kMetresPerDegree * std::cos(55.75 * kDegree), 0,
                            kTenthMillimetre);
                EXPECT_NEAR((*q.lat - 55.75) * kMetresPerDegree, 0, kTenthMillimetre);
            }
            // The height must return within a tenth of a millimetre in both the geodetic and the
            // plane case.
            EXPECT_NEAR(*q.height, 150.0, kTenthMillimetre);
        }
}

// The datum's shift runs as its own step, exactly as the file writes it (geocentric,
// position-vector Helmert, geodetic on the base), and the base's steps go on from there:
// to WGS 84 is to GSK-2011, then GSK-2011 to WGS 84, not one folded shift.
TEST_F(SystemFile, DatumShiftIsItsOwnStepBeforeTheBases) {
    const TSystemPtr datum = Read(kDatum);
    ASSERT_TRUE(datum);
    const TSystemPtr gsk2011 = BuiltInSystems().At("gsk2011"), wgs84 = BuiltInSystems().At("wgs84");
    // The reference pipeline converts degrees to radians and goes geocentric on Krassowsky's
    // ellipsoid. It then applies the file's seven numbers as a position-vector Helmert, returns to
    // geodetic on the ellipsoid a=6378136.5, 1/f=298.2564151, and converts back to degrees.
    PJ* shift = proj_create(
        nullptr,
        "+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad +step +proj=cart "
        "+ellps=krass +step +proj=helmert +x=23.6 +y=-140.9 +z=-79.8 +rx=0.0023 +ry=0.3465 "
        "+rz=0.7942 +s=-0.228 +convention=position_vector +step +inv +proj=cart +a=6378136.5 "
        "+rf=298.2564151 +step +proj=unitconvert +xy_in=rad +xy_out=deg");
    ASSERT_TRUE(shift);
    // One conversion with two targets: outputs[0] is GSK-2011 and outputs[1] is WGS 84.
    TPointConverter converter(Between({datum, false}, {{gsk2011, false}, {wgs84, false}}));
    // Converts GSK-2011 to WGS 84 alone. Feeding it PROJ's shifted point shows that the second
    // output is the base's own step applied after the datum's shift.
    TPointConverter onward(Between({gsk2011, false}, {{wgs84, false}}));
    for (const auto& [lon, lat, height] :
         {std::array<double, 3>{37.62, 55.75, 150}, std::array<double, 3>{131.9, 43.1, -20}}) {
        TConvertedValues values, base;
        converter.FromGeodetic(lon, lat, height, values);
        ASSERT_FALSE(values.Failed()) << EnglishText(values.reason);
        // The pipeline ends in degrees, so lam and phi compare directly with the converter's
        // longitude and latitude.
        const PJ_COORD expected = proj_trans(shift, PJ_FWD, proj_coord(lon, lat, height, 0));
        // A hundredth of a nanodegree for angles and a micrometre for height: the two paths must
        // agree to rounding, not merely to survey accuracy.
        EXPECT_NEAR(*values.outputs[0].lon, expected.lpz.lam, kNanoDegree / 100);
        EXPECT_NEAR(*values.outputs[0].lat, expected.lpz.phi, kNanoDegree / 100);
        EXPECT_NEAR(*values.outputs[0].height, expected.lpz.z, kMicrometre);
        onward.FromGeodetic(expected.lpz.lam, expected.lpz.phi, expected.lpz.z, base);
        ASSERT_FALSE(base.Failed());
        EXPECT_NEAR(*values.outputs[1].lon, *base.outputs[0].lon, kNanoDegree / 100);
        EXPECT_NEAR(*values.outputs[1].lat, *base.outputs[0].lat, kNanoDegree / 100);
    }
    proj_destroy(shift);
}

// The datum's plane is Gauss-Kruger on its own ellipsoid; its WKT2 is bound to the base's
// EPSG system by the file's seven parameters, and PROJ reads it back.
TEST_F(SystemFile, DatumNamesItsPlaneAndItsWkt) {
    // The file name passed here becomes the system's id. The checks below show the plane word adds
    // "-gk", and the column word drops the extension and turns the space into an underscore.
    const TSystemPtr datum = Read(kDatum, "my datum.sys");
    ASSERT_TRUE(datum);
    EXPECT_EQ(datum->id, "my datum.sys");
    EXPECT_EQ(datum->planeWord, "my datum.sys-gk");
    EXPECT_EQ(datum->columnWord, "my_datum");
    // Numbered as GSK-2011's 3-degree zones, 250,000 m on the central meridian.
    EXPECT_NE(PlaneDefinition(*datum, 7, TZoneWidth::Three, true).find("+x_0=7250000"),
              std::string::npos);
    EXPECT_NE(PlaneDefinition(*datum, 7, TZoneWidth::Three, true).find("+ellps=krass"),
              std::string::npos);
    // The WKT is built from the datum's geodetic definition on its own ellipsoid.
    const std::string wkt = DatumWkt(*datum, "+proj=longlat +ellps=krass +no_defs");
    // rfind with position 0 tests a prefix only: the WKT must open as a BOUNDCRS whose source is a
    // GEOGCRS bearing the file's name.
    ASSERT_EQ(wkt.rfind("BOUNDCRS[SOURCECRS[GEOGCRS[\"Test datum\"", 0), 0u) << wkt;
    // The EPSG identifier must close the target system right before the abridged transformation
    // that carries the file's seven parameters.
    EXPECT_NE(wkt.find("ID[\"EPSG\",7683]]],ABRIDGEDTRANSFORMATION"), std::string::npos) << wkt;
    // The z rotation appears with the value the file gives, 0.7942.
    EXPECT_NE(wkt.find("PARAMETER[\"Z-axis rotation\",0.7942"), std::string::npos) << wkt;
    // Makes the database reachable from the default context, which proj_create uses when passed
    // nullptr, so the EPSG identifier in the WKT can be resolved.
    UseProjDatabase(PJ_DEFAULT_CTX);
    PJ* crs = proj_create(nullptr, wkt.c_str());
    ASSERT_TRUE(crs);
    EXPECT_EQ(proj_get_type(crs), PJ_TYPE_BOUND_CRS);
    proj_destroy(crs);
}

// The key's local point is its own arithmetic on the base plane's point.
TEST_F(SystemFile, KeyIsAppliedOnTheBasePlane) {
    const TSystemPtr local = Read(kKey);
    ASSERT_TRUE(local);
    // A single conversion from SK-42 geodetic to two targets: SK-42's zone 7 plane in outputs[0],
    // and the key's plane in outputs[1].
    const TConversion conversion =
        Between({BuiltInSystems().At(kSk42Id), false},
                {{BuiltInSystems().At(kSk42Id), true}, {local, true}}, 7);
    TPointConverter converter(conversion);
    TConvertedValues values;
    converter.FromGeodetic(37.6173, 55.7558, values);
    ASSERT_FALSE(values.Failed());
    // The key's Forward, applied to the base plane's point, must give the converter's local point
    // within a micrometre.
    const auto expected =
        local->local->key->Forward(*values.outputs[0].easting, *values.outputs[0].northing);
    EXPECT_NEAR(*values.outputs[1].easting, expected[0], kMicrometre);
    EXPECT_NEAR(*values.outputs[1].northing, expected[1], kMicrometre);
}

// The pipelines of a key and a projection, as PROJ runs them, give the converter's plane.
TEST_F(SystemFile, PipelineGivesTheConvertedPlane) {
    for (const char* text : {kMskLike, kKey}) {
        const TSystemPtr local = Read(text);
        ASSERT_TRUE(local);
        SCOPED_TRACE(local->captions.name);
        // Starts from the geodetic coordinates of the local system's base.
        const TEndpoint base{local->local->base, false};
        TPointConverter converter(Between(base, {{local, true}}));
        // LocalPipeline writes the whole route from the base to the local plane as a PROJ string.
        // It takes degrees, just as the converter does.
        const std::string pipeline = LocalPipeline(*local->local);
        PJ* operation = proj_create(nullptr, pipeline.c_str());
        ASSERT_TRUE(operation) << pipeline;
        for (const auto& [lon, lat] :
             {std::array<double, 2>{37.6, 55.7}, std::array<double, 2>{39.2, 54.9}}) {
            TConvertedValues values;
            converter.FromGeodetic(lon, lat, values);
            ASSERT_FALSE(values.Failed());
            const PJ_COORD got = proj_trans(operation, PJ_FWD, proj_coord(lon, lat, 0, 0));
            // A millimetre, looser than the round trips: PROJ and the converter compute the plane
            // each in their own way.
            EXPECT_NEAR(got.xy.x, *values.outputs[0].easting, kMillimetre);
            EXPECT_NEAR(got.xy.y, *values.outputs[0].northing, kMillimetre);
        }
        proj_destroy(operation);
        // Both the key and the projection must also yield some WKT.
        EXPECT_FALSE(LocalWkt(*local).empty());
    }
}

// An MSK-like projection on zone 7's meridian with its own scale and false origin is a
// similarity of GSK-2011's plane: points converted into both give its scale, no rotation
// and no residual.
TEST_F(SystemFile, TransverseMercatorOnTheZoneMeridianFitsAsASimilarity) {
    // This projection shares zone 7's meridian of 39° and lat_0=0 but uses its own scale, so its
    // plane differs from GSK-2011's by scale and shift alone.
    const TSystemPtr msk = Read(
        "name: M\nbase: gsk2011\nprojection: +proj=tmerc +lat_0=0 +lon_0=39 +k=0.9999 "
        "+x_0=1250000 +y_0=-5412900.566\n");
    ASSERT_TRUE(msk);
    const TSystemPtr gsk = BuiltInSystems().At("gsk2011");
    // outputs[0] is GSK-2011's zone 7 plane and outputs[1] is the MSK plane, both from the same
    // geodetic point.
    TPointConverter converter(Between({gsk, false}, {{gsk, true}, {msk, true}}, 7));
    std::vector<TCommonPoint> points;
    // Five latitudes from 54.5 to 56.5 times four longitudes from 37.5 to 40.5 give 20 common
    // points.
    for (double lat = 54.5; lat <= 56.5; lat += 0.5)
        for (double lon = 37.5; lon <= 40.5; lon += 1) {
            TConvertedValues values;
            converter.FromGeodetic(lon, lat, values);
            ASSERT_FALSE(values.Failed());
            TCommonPoint& point = points.emplace_back();
            // Named "1" to "20" after the point has been added, so the first is "1".
            point.name = std::to_string(points.size());
            // Heights are zero; only the plane takes part in the fit.
            point.known = {*values.outputs[0].easting, *values.outputs[0].northing, 0};
            point.local = {*values.outputs[1].easting, *values.outputs[1].northing, 0};
        }
    // The fit runs from the known GSK-2011 plane to the local MSK plane.
    const auto fit = FitSystem(TFitModel::Similarity, points);
    ASSERT_TRUE(std::holds_alternative<TFitResult>(fit));
    const TFitResult& result = std::get<TFitResult>(fit);
    // The fitted scale must be the projection's own +k, with a rotation of zero.
    EXPECT_NEAR(result.key.Scale(), 0.9999, 1e-9);
    EXPECT_NEAR(result.key.Rotation(), 0, 1e-9);
    EXPECT_LT(result.rms, kTenthMillimetre);
    // (7500000, 0) is zone 7's meridian at the equator on the Gauss-Kruger plane. The fitted key
    // must map it to the MSK's false origin, (1250000, -5412900.566).
    const auto origin = result.key.Forward(7500000, 0);
    EXPECT_NEAR(origin[0], 1250000, kTenthMillimetre);
    EXPECT_NEAR(origin[1], -5412900.566, kTenthMillimetre);
}

TEST(SystemFileText, NamesTheSystemByItsFile) {
    // The plane word keeps the file name whole. The column word drops ".txt" and turns the hyphen
    // into an underscore.
    const TSystemPtr local = Read(kMskLike, "msk50-1.txt");
    ASSERT_TRUE(local);
    EXPECT_EQ(local->planeWord, "msk50-1.txt");
    EXPECT_EQ(local->columnWord, "msk50_1");
    EXPECT_EQ(local->captions.name, "Test MSK");
    EXPECT_EQ(local->local->base->id, "gsk2011");
    // The definition keeps the file's text, while the projection has the base's ellipsoid added.
    EXPECT_NE(local->local->definition.find("+y_0=-5412900.566"), std::string::npos);
    // The base's ellipsoid is added where the definition names none.
    EXPECT_NE(local->local->projection.find("+a=6378136.5"), std::string::npos);
    // Here the stem sk42, which is a built-in system's word, comes out as local_sk42.
    EXPECT_EQ(Read(kKey, "sk42.txt")->columnWord, "local_sk42");
    // Russian letters in Latin ones, as GIS programs and SQL take a column's name.
    EXPECT_EQ(Read(kKey, "МСК-50 зона 1.txt")->columnWord, "msk_50_zona_1");
    EXPECT_EQ(Read(kKey, "Щёлково.txt")->columnWord, "shhyolkovo");
}

TEST(SystemFileText, BrokenLinesAreRefusedByNumber) {
    const std::string key = "name: K\nbase: sk42\nzone: 7\nkey: similarity\n";
    const std::string origins = "origin: 7400000 6170000\nlocal-origin: 0 0\n";
    const std::string datum = "name: D\nbase: gsk2011\nellipsoid: +ellps=krass\n";
    const std::string msk = "name: X\nbase: sk42\nprojection: +proj=tmerc +lon_0=38 ";
    struct Case {
        std::string text;
        std::string reason;
    };
    // The messages show the units. The shift's rotations are arc-seconds, so 79000 / 3600 = 21.944
    // degrees. Its scale is parts per million, so -20000 gives 0.98. The affine matrix's east axis
    // turns by atan(0.17 / 0.98) = 9.84 degrees.
    const std::vector<Case> cases = {
        {"name: X\nbase: sk63\nprojection: +proj=tmerc\n", "t.sys line 2: unknown base 'sk63'"},
        {"name X\n", "t.sys line 1: not a line 'key: value'"},
        {"name: X\ncolour: red\n", "t.sys line 2: unknown key 'colour'"},
        {"name: X\nbase: sk42\nbase: sk95\n", "t.sys line 3: 'base' given again (line 2)"},
        {"base: sk42\nprojection: +proj=tmerc\n", "t.sys line 2: no 'name' line"},
        {"name: X\nbase: gsk2011\n",
         "t.sys line 2: a system has one of 'projection', 'wkt', 'key' and 'shift'"},
        {datum + "shift: 23 -141 -80 0 0.35 0.79\n", "t.sys line 4: shift takes 7 numbers"},
        {datum + "shift: 23 -141 -80000 0 0.35 0.79 -0.2\n",
         "t.sys line 4: shift: the translation -80000 m is more than 10000 m"},
        {datum + "shift: 23 -141 -80 0 0.35 79000 -0.2\n",
         "t.sys line 4: shift: the rotation 21.944444444444443 degrees is more than 5"},
        {datum + "shift: 23 -141 -80 0 0.35 0.79 -20000\n",
         "t.sys line 4: shift: the scale 0.98 is off 1 by more than 1 %"},
        {"name: D\nbase: gsk2011\nshift: 0 0 0 0 0 0 0\n", "t.sys line 3: no 'ellipsoid' line"},
        {"name: D\nbase: gsk2011\nellipsoid: +proj=tmerc\nshift: 0 0 0 0 0 0 0\n",
         "t.sys line 3: ellipsoid: +proj=tmerc is no ellipsoid's term (+ellps, +a, +b, +rf, +f)"},
        {"name: D\nbase: gsk2011\nellipsoid: +ellps=nonsense\nshift: 0 0 0 0 0 0 0\n",
         "t.sys line 3: PROJ does not take the ellipsoid: Invalid value for an argument"},
        {"name: D\nbase: gsk2011\nellipsoid: +a=1000 +rf=300\nshift: 0 0 0 0 0 0 0\n",
         "t.sys line 3: ellipsoid: a = 1000 m, 1/f = 300 is no ellipsoid of the Earth"},
        {"name: D\nbase: sk42\nellipsoid: +ellps=krass\nprojection: +proj=tmerc\n",
         "t.sys line 3: an ellipsoid of its own goes with a 'shift' to the base"},
        {"name: X\nbase: gsk2011\nprojection: +proj=tmerc +towgs84=1,2,3\n",
         "t.sys line 3: +towgs84 is not taken: the datum is the base's (gsk2011)"},
        {"name: X\nbase: gsk2011\nprojection: +proj=tmerc +ellps=krass\n",
         "t.sys line 3: the ellipsoid is not that of gsk2011 (+a=6378136.5 +rf=298.2564151), the "
         "base's"},
        {"name: X\nbase: sk42\nprojection: +proj=longlat\n",
         "t.sys line 3: +proj=longlat is no projection onto a plane"},
        {"name: X\nbase: sk42\nprojection: +proj=tmerc +k=1.05\n",
         "t.sys line 3: scale +k 1.05 is off 1 by more than 1 %"},
        {"name: X\nbase: sk42\nprojection: +proj=nonsense\n",
         "t.sys line 3: +proj=nonsense is not taken: a system's projection is a transverse "
         "Mercator (+proj=tmerc)"},
        {"name: X\nbase: wgs84\nzone: 7\nkey: similarity\n",
         "t.sys line 2: wgs84 has no Gauss-Kruger plane for a key"},
        {key + origins + "scale: 1.02\nrotation: 0\n",
         "t.sys line 7: scale 1.02 is off 1 by more than 1 %"},
        {key + origins + "scale: 1\nrotation: 12\n",
         "t.sys line 8: rotation 12 degrees is more than 5"},
        {key + origins + "scale: 1,5\nrotation: 0\n", "t.sys line 7: scale: '1,5' is no number"},
        {key + "origin: 7400000\n", "t.sys line 5: origin takes 2 numbers"},
        {"name: K\nbase: sk42\nzone: 61\nkey: similarity\n",
         "t.sys line 3: zone is 1 to 60 in zones of this width"},
        {"name: K\nbase: sk42\nzone: 7\nkey: affine\n" + origins + "matrix: 0.98 0 0.17 1\n",
         "t.sys line 7: the rotation of the east axis 9.84113175963439 degrees is more than 5"},
        {"name: X\nbase: sk42\nwkt: PROJCRS[\"x\",\n",
         "t.sys line 3: the WKT's brackets do not close"},
        // A projection holds a transverse Mercator's terms only, each with a number in its
        // range: nothing else reaches the printed lines or the library.
        {msk + "+note=$(id)\n",
         "t.sys line 3: projection: '+note=$(id)' is not taken: a transverse Mercator's terms "
         "are +lat_0 +lon_0 +k +x_0 +y_0, the base's +ellps or +a and +rf, +units=m"},
        {msk + "pm=paris\n",
         "t.sys line 3: projection: 'pm=paris' is no term: PROJ's terms start with +"},
        {msk + "+pm=paris\n", "t.sys line 3: +pm is not taken: the datum is the base's (sk42)"},
        {msk + "+datum=WGS84\n",
         "t.sys line 3: +datum is not taken: the datum is the base's (sk42)"},
        {msk + "+units=ft\n", "t.sys line 3: +units=ft: the plane's units are metres (+units=m)"},
        {msk + "+to_meter=0.3048\n",
         "t.sys line 3: projection: '+to_meter=0.3048' is not taken: a transverse Mercator's "
         "terms are +lat_0 +lon_0 +k +x_0 +y_0, the base's +ellps or +a and +rf, +units=m"},
        {msk + "+k_0=0.5\n", "t.sys line 3: scale +k_0 0.5 is off 1 by more than 1 %"},
        {msk + "+x_0=1e308\n", "t.sys line 3: projection: +x_0 1e+308 is outside -10^8 to 10^8 m"},
        {msk + "+y_0=-2e8\n", "t.sys line 3: projection: +y_0 -2e+08 is outside -10^8 to 10^8 m"},
        {msk + "+lat_0=91\n", "t.sys line 3: projection: +lat_0 91 is outside -90 to 90 degrees"},
        {msk + "+lon_0=1,5\n", "t.sys line 3: projection: +lon_0: '1,5' is no number"},
        {msk + "+lon_0=\n", "t.sys line 3: projection: +lon_0: '' is no number"},
        {msk + "+lon_0=30 +k=1 +lon_0=31\n", "t.sys line 3: projection: +lon_0 given twice"},
        {msk + "+ellps=krass;id\n",
         "t.sys line 3: projection: '+ellps=krass;id' is not taken: a transverse Mercator's "
         "terms are +lat_0 +lon_0 +k +x_0 +y_0, the base's +ellps or +a and +rf, +units=m"},
        {"name: X\nbase: sk42\nprojection: +proj=merc +lon_0=30\n",
         "t.sys line 3: +proj=merc is not taken: a system's projection is a transverse Mercator "
         "(+proj=tmerc)"},
        // A name is shown in the window, in layers and in printed lines: printable only.
        {"name: A\001B\n", "t.sys line 1: the name holds U+0001, no printable character"},
        {"name: A\033[2JB\n", "t.sys line 1: the name holds U+001B, no printable character"},
        {"name: A\u202eB\n", "t.sys line 1: the name holds U+202E, no printable character"},
        {"name: " + std::string(101, 'N') + "\n",
         "t.sys line 1: the name is longer than 100 characters"},
    };
    // Each text must be refused with exactly its message, including the file name and the line
    // number.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto read = ReadSystemText(c.text, "t.sys");
        ASSERT_TRUE(std::holds_alternative<std::string>(read));
        EXPECT_EQ(std::get<std::string>(read), c.reason);
    }
}

// A file saved in code page 1251 (Notepad's "ANSI") or as UTF-8 with a byte order mark
// reads as its UTF-8 text does.
TEST(SystemFileText, Cp1251AndByteOrderMarkReadAsUtf8) {
    // The name is left out here, so each case supplies its own first line.
    const std::string projection =
        "base: gsk2011\nprojection: +proj=tmerc +lon_0=38.48333333333 +x_0=1250000\n";
    struct Case {
        std::string text;
        std::string name;
    };
    // The first text is in code page 1251 and the second is UTF-8 behind a byte order mark. Both
    // must yield the same UTF-8 name.
    const std::vector<Case> cases = {
        {"name: \xCC\xD1\xCA-50 \xE7\xEE\xED\xE0 1\n" + projection, "МСК-50 зона 1"},
        {"\xEF\xBB\xBFname: МСК-50\n" + projection, "МСК-50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both encodings must be recognised as system text before they are read.
        EXPECT_TRUE(LooksLikeSystemText(c.text));
        const TSystemPtr system = Read(c.text);
        ASSERT_TRUE(system);
        EXPECT_EQ(system->captions.name, c.name);
    }
}

// The file's name is the system's word and its layers' name: printable too.
TEST(SystemFileText, FileNameWithAControlCharacterIsRefused) {
    // A control character in the file name is refused, and the message prints it as '?'.
    const auto read = ReadSystemText(kMskLike, "a\001b.sys");
    ASSERT_TRUE(std::holds_alternative<std::string>(read));
    EXPECT_EQ(std::get<std::string>(read),
              "a?b.sys: the file's name holds U+0001, no printable character");
    // Cyrillic letters, spaces and parentheses in a file name are accepted.
    EXPECT_TRUE(std::holds_alternative<TSystemPtr>(ReadSystemText(kMskLike, "МСК-50 (1).sys")));
}

TEST(SystemFileText, TextBeyond64KiBIsRefused) {
    const std::string head = std::string(kMskLike);
    std::string text = head;
    while (text.size() <= 64 * 1024) text += "# " + std::string(70, '-') + "\n";
    const auto read = ReadSystemText(text, "t.sys");
    ASSERT_TRUE(std::holds_alternative<std::string>(read));
    EXPECT_EQ(std::get<std::string>(read), "t.sys: more than 64 KiB, which no system file is");
    // The first 60000 bytes, cut inside a comment line and named without an extension, are still
    // read.
    EXPECT_TRUE(std::holds_alternative<TSystemPtr>(ReadSystemText(text.substr(0, 60000), "t")));
}

#ifndef _WIN32
// A device is read no further than a system file may go; a folder is no file.
TEST(SystemFileText, DeviceAndFolderAreRefused) {
    // /dev/zero never ends, so it is refused at the size limit. Its message names only "zero",
    // while the folder's message quotes the whole path.
    struct Case {
        std::string path;
        std::string reason;
    };
    const std::string folder = testing::TempDir();
    const std::vector<Case> cases = {
        {"/dev/zero", "zero: more than 64 KiB, which no system file is"},
        {folder, folder + ": a folder, no system file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto read = ReadSystemFile(c.path);
        ASSERT_TRUE(std::holds_alternative<std::string>(read));
        EXPECT_EQ(std::get<std::string>(read), c.reason);
    }
}
#endif

// A system file is named as a path; any other word is a system's or none.
TEST(SystemFileText, OnlyPathsNameSystemFiles) {
    // An extension, a leading "./" or a slash makes a word a path.
    for (const char* word : {"msk.sys", "./msk.txt", "folder/msk", "/tmp/msk50.txt"})
        EXPECT_TRUE(NamesSystemFile(word)) << word;
    // "msk.txt" is refused although "msk.sys" is taken, and an empty word names nothing.
    for (const char* word : {"gsk2011gk", "msk.txt", "msk", "sk42", ""})
        EXPECT_FALSE(NamesSystemFile(word)) << word;
}

// A local plane's point with its easting and northing swapped lies far from the plane's
// central meridian, and is refused as a Gauss-Kruger plane's point is.
TEST_F(SystemFile, SwappedAxesAreRefused) {
    struct Case {
        std::string text;
        double easting, northing;
    };
    // A key's local northing far from its easting, as a city's counted from the equator's
    // side of it.
    const std::string key =
        std::string(kKey).replace(std::string(kKey).find("10000 20000"), 11, "10000 420000");
    const std::vector<Case> cases = {
        {kMskLike, 1260000, 750000},
        {key, 15000, 417000},
    };
    for (const Case& c : cases) {
        const TSystemPtr local = Read(c.text);
        ASSERT_TRUE(local);
        SCOPED_TRACE(local->captions.name);
        TPointConverter converter(Between({local, true}, {*BuiltInSystems().Find("wgs84")}));
        TConvertedValues right, swapped;
        converter.FromPlane(c.easting, c.northing, right);
        EXPECT_FALSE(right.Failed()) << EnglishText(right.reason);
        converter.FromPlane(c.northing, c.easting, swapped);
        // The refusal opens with "test.sys", the name that Read passes by default.
        EXPECT_EQ(EnglishText(swapped.reason),
                  "test.sys more than 4 degrees from the plane's central meridian: are easting and "
                  "northing swapped?");
    }
}

TEST(SystemFileText, WktOnTheBaseDatumIsRead) {
    // The context is owned by TProjContext and serves only the WKT writer.
    const TProjContext context(proj_context_create());
    // Takes kMskLike's definition from "+proj" on and adds GSK-2011's ellipsoid, then writes it as
    // named WKT1 in the GDAL form.
    const std::string wkt =
        NamedWkt(context.get(),
                 std::string(kMskLike).substr(std::string(kMskLike).find("+proj")) +
                     " +a=6378136.5 +rf=298.2564151 +units=m +no_defs",
                 "Test MSK", PJ_WKT1_GDAL);
    ASSERT_FALSE(wkt.empty());
    const TSystemPtr fromWkt = Read("name: W\nbase: gsk2011\nwkt: " + wkt + "\n");
    const TSystemPtr fromProj = Read(kMskLike);
    ASSERT_TRUE(fromWkt && fromProj);
    // Both systems take the same plane point to GSK-2011 geodetic coordinates, and the results
    // must agree within a nanodegree.
    TPointConverter a(Between({fromWkt, true}, {{BuiltInSystems().At("gsk2011"), false}}));
    TPointConverter b(Between({fromProj, true}, {{BuiltInSystems().At("gsk2011"), false}}));
    TConvertedValues va, vb;
    a.FromPlane(1260000, 750000, va);
    b.FromPlane(1260000, 750000, vb);
    ASSERT_FALSE(va.Failed() || vb.Failed());
    EXPECT_NEAR(*va.outputs[0].lat, *vb.outputs[0].lat, kNanoDegree);
    EXPECT_NEAR(*va.outputs[0].lon, *vb.outputs[0].lon, kNanoDegree);
}

}  // namespace
