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
#include "ProjWkt.h"
#include "SystemFile.h"
#include "SystemFit.h"
#include "Tolerances.h"

namespace {

constexpr double kTenthMillimetre = 1e-4;

// An MSK-like system: transverse Mercator on GSK-2011 with its own meridian and origin.
constexpr const char* kMskLike =
    "# a made-up system for the tests\n"
    "name: Test MSK\n"
    "base: gsk2011\n"
    "projection: +proj=tmerc +lat_0=0 +lon_0=38.48333333333 +k=1 +x_0=1250000 "
    "+y_0=-5412900.566\n";

constexpr const char* kKey =
    "name: Test key\n"
    "base: sk42\n"
    "zone: 7\n"
    "key: similarity   # rotated and scaled\n"
    "origin: 7400000 6170000\n"
    "local-origin: 10000 20000\n"
    "scale: 1.0000123\n"
    "rotation: 0.7\n";

TConversion Between(TEndpoint from, std::vector<TEndpoint> to, std::optional<int32_t> zone = {}) {
    TConversion conversion;
    conversion.from = std::move(from);
    conversion.to = std::move(to);
    conversion.zone = zone;
    return conversion;
}

TSystemPtr Read(const std::string& text, const std::string& name = "test.sys") {
    auto read = ReadSystemText(text, name);
    if (const auto* refused = std::get_if<std::string>(&read)) {
        ADD_FAILURE() << *refused;
        return nullptr;
    }
    return std::get<TSystemPtr>(read);
}

class SystemFile : public testing::Test {
  protected:
    void SetUp() override { LoadProjLibrary(ProjLibFileName, true); }
};

TEST_F(SystemFile, LocalToKnownToLocalRoundTrips) {
    for (const char* text : {kMskLike, kKey}) {
        const TSystemPtr local = Read(text);
        ASSERT_TRUE(local);
        SCOPED_TRACE(local->captions.name);
        const TEndpoint localPlane{local, true};
        for (const char* word : {"wgs84", "sk42", "gk", "gsk2011-gk"}) {
            SCOPED_TRACE(word);
            const TEndpoint known = *BuiltInSystems().Find(word);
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

// The key's local point is its own arithmetic on the base plane's point.
TEST_F(SystemFile, KeyIsAppliedOnTheBasePlane) {
    const TSystemPtr local = Read(kKey);
    ASSERT_TRUE(local);
    const TConversion conversion =
        Between({BuiltInSystems().At(kSk42Id), false},
                {{BuiltInSystems().At(kSk42Id), true}, {local, true}}, 7);
    TPointConverter converter(conversion);
    TConvertedValues values;
    converter.FromGeodetic(37.6173, 55.7558, values);
    ASSERT_FALSE(values.Failed());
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
        const TEndpoint base{local->local->base, false};
        TPointConverter converter(Between(base, {{local, true}}));
        const std::string pipeline = LocalPipeline(*local->local);
        PJ* operation = proj_create(nullptr, pipeline.c_str());
        ASSERT_TRUE(operation) << pipeline;
        for (const auto& [lon, lat] :
             {std::array<double, 2>{37.6, 55.7}, std::array<double, 2>{39.2, 54.9}}) {
            TConvertedValues values;
            converter.FromGeodetic(lon, lat, values);
            ASSERT_FALSE(values.Failed());
            const PJ_COORD got = proj_trans(operation, PJ_FWD, proj_coord(lon, lat, 0, 0));
            EXPECT_NEAR(got.xy.x, *values.outputs[0].easting, kMillimetre);
            EXPECT_NEAR(got.xy.y, *values.outputs[0].northing, kMillimetre);
        }
        proj_destroy(operation);
        EXPECT_FALSE(LocalWkt(*local).empty());
    }
}

// An MSK-like projection on zone 7's meridian with its own scale and false origin is a
// similarity of GSK-2011's plane: points converted into both give its scale, no rotation
// and no residual.
TEST_F(SystemFile, TransverseMercatorOnTheZoneMeridianFitsAsASimilarity) {
    const TSystemPtr msk = Read(
        "name: M\nbase: gsk2011\nprojection: +proj=tmerc +lat_0=0 +lon_0=39 +k=0.9999 "
        "+x_0=1250000 +y_0=-5412900.566\n");
    ASSERT_TRUE(msk);
    const TSystemPtr gsk = BuiltInSystems().At("gsk2011");
    TPointConverter converter(Between({gsk, false}, {{gsk, true}, {msk, true}}, 7));
    std::vector<TCommonPoint> points;
    for (double lat = 54.5; lat <= 56.5; lat += 0.5)
        for (double lon = 37.5; lon <= 40.5; lon += 1) {
            TConvertedValues values;
            converter.FromGeodetic(lon, lat, values);
            ASSERT_FALSE(values.Failed());
            TCommonPoint& point = points.emplace_back();
            point.name = std::to_string(points.size());
            point.known = {*values.outputs[0].easting, *values.outputs[0].northing, 0};
            point.local = {*values.outputs[1].easting, *values.outputs[1].northing, 0};
        }
    const auto fit = FitSystem(TFitModel::Similarity, points);
    ASSERT_TRUE(std::holds_alternative<TFitResult>(fit));
    const TFitResult& result = std::get<TFitResult>(fit);
    EXPECT_NEAR(result.key.Scale(), 0.9999, 1e-9);
    EXPECT_NEAR(result.key.Rotation(), 0, 1e-9);
    EXPECT_LT(result.rms, kTenthMillimetre);
    const auto origin = result.key.Forward(7500000, 0);
    EXPECT_NEAR(origin[0], 1250000, kTenthMillimetre);
    EXPECT_NEAR(origin[1], -5412900.566, kTenthMillimetre);
}

TEST(SystemFileText, NamesTheSystemByItsFile) {
    const TSystemPtr local = Read(kMskLike, "msk50-1.txt");
    ASSERT_TRUE(local);
    EXPECT_EQ(local->planeWord, "msk50-1.txt");
    EXPECT_EQ(local->columnWord, "msk50_1");
    EXPECT_EQ(local->captions.name, "Test MSK");
    EXPECT_EQ(local->local->base->id, "gsk2011");
    EXPECT_NE(local->local->definition.find("+y_0=-5412900.566"), std::string::npos);
    // The base's ellipsoid is added where the definition names none.
    EXPECT_NE(local->local->projection.find("+a=6378136.5"), std::string::npos);
    EXPECT_EQ(Read(kKey, "sk42.txt")->columnWord, "local_sk42");
}

TEST(SystemFileText, BrokenLinesAreRefusedByNumber) {
    const std::string key = "name: K\nbase: sk42\nzone: 7\nkey: similarity\n";
    const std::string origins = "origin: 7400000 6170000\nlocal-origin: 0 0\n";
    struct Case {
        std::string text;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"name: X\nbase: sk63\nprojection: +proj=tmerc\n", "t.sys line 2: unknown base 'sk63'"},
        {"name X\n", "t.sys line 1: not a line 'key: value'"},
        {"name: X\ncolour: red\n", "t.sys line 2: unknown key 'colour'"},
        {"name: X\nbase: sk42\nbase: sk95\n", "t.sys line 3: 'base' given again (line 2)"},
        {"base: sk42\nprojection: +proj=tmerc\n", "t.sys line 2: no 'name' line"},
        {"name: X\nbase: gsk2011\n",
         "t.sys line 2: a system has one of 'projection', 'wkt' and 'key'"},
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
         "t.sys line 3: PROJ does not take the definition: Invalid value for an argument"},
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto read = ReadSystemText(c.text, "t.sys");
        ASSERT_TRUE(std::holds_alternative<std::string>(read));
        EXPECT_EQ(std::get<std::string>(read), c.reason);
    }
}

TEST(SystemFileText, WktOnTheBaseDatumIsRead) {
    const TProjContext context(proj_context_create());
    const std::string wkt =
        NamedWkt(context.get(),
                 std::string(kMskLike).substr(std::string(kMskLike).find("+proj")) +
                     " +a=6378136.5 +rf=298.2564151 +units=m +no_defs",
                 "Test MSK", PJ_WKT1_GDAL);
    ASSERT_FALSE(wkt.empty());
    const TSystemPtr fromWkt = Read("name: W\nbase: gsk2011\nwkt: " + wkt + "\n");
    const TSystemPtr fromProj = Read(kMskLike);
    ASSERT_TRUE(fromWkt && fromProj);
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
