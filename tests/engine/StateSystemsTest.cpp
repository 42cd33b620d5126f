// The state systems against independent references: each link of the chain through
// PZ-90.11 against EPSG's operations in PROJ's database, the planes against EPSG's
// projected systems and GeographicLib's exact transverse Mercator, and the zone rules.
#include <gtest/gtest.h>
#include <proj.h>

#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/TransverseMercatorExact.hpp>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "Proj4.h"
#include "ProjDatabase.h"
#include "Systems.h"
#include "TestSystems.h"
#include "Tolerances.h"

namespace {

constexpr double kMetresPerDegree = 111320;

struct ProjDeleter {
    void operator()(PJ* object) const { proj_destroy(object); }
};
using Pj = std::unique_ptr<PJ, ProjDeleter>;

// Points over Russia, from Kaliningrad to Chukotka.
std::vector<std::array<double, 2>> PointsOverRussia() {
    std::vector<std::array<double, 2>> points;  // lon, lat
    for (double lat = 42.5; lat <= 77.5; lat += 7)
        for (double lon = 20.5; lon <= 180; lon += 16) points.push_back({lon, lat});
    return points;
}

double Metres(double lon, double lat, double otherLon, double otherLat) {
    return std::hypot((lat - otherLat) * kMetresPerDegree,
                      (lon - otherLon) * kMetresPerDegree * std::cos(lat * std::numbers::pi / 180));
}

class StateSystems : public testing::Test {
  protected:
    void SetUp() override {
        LoadProjLibrary(ProjLibFileName, true);
        UseProjDatabase(context_);
    }
    void TearDown() override { proj_context_destroy(context_); }

    Pj Operation(int code) {
        return Pj(proj_create(
            context_, ("urn:ogc:def:coordinateOperation:EPSG::" + std::to_string(code)).c_str()));
    }

    // A geographic point (EPSG order: latitude, longitude, degrees) through a geographic
    // operation, or through a geocentric one between the ellipsoids of its two systems.
    static PJ_COORD Geographic(PJ* operation, PJ_COORD point) {
        return proj_trans(operation, PJ_FWD, point);
    }
    static PJ_COORD Geocentric(PJ* operation, PJ_COORD point, const GeographicLib::Geocentric& from,
                               const GeographicLib::Geocentric& to) {
        double x, y, z;
        from.Forward(point.v[0], point.v[1], point.v[2], x, y, z);
        const PJ_COORD moved = proj_trans(operation, PJ_FWD, proj_coord(x, y, z, 0));
        PJ_COORD result;
        to.Reverse(moved.v[0], moved.v[1], moved.v[2], result.v[0], result.v[1], result.v[2]);
        return result;
    }

    // A geocentric Helmert of PROJ's database as PROJ's own Helmert step, from the
    // parameters the database gives (PROJ does not run EPSG's time-specific methods).
    Pj HelmertOf(int code) {
        const Pj operation = Operation(code);
        static constexpr const char* kNames[] = {"x", "y", "z", "rx", "ry", "rz", "s"};
        static constexpr double kArcSecond = std::numbers::pi / 648000, kPpm = 1e-6;
        std::string definition = "+proj=helmert +convention=coordinate_frame";
        for (int i = 0; i < 7; ++i) {
            double value = 0, factor = 0;
            proj_coordoperation_get_param(context_, operation.get(), i, nullptr, nullptr, nullptr,
                                          &value, nullptr, &factor, nullptr, nullptr, nullptr,
                                          nullptr);
            const double unit = i < 3 ? 1 : i < 6 ? kArcSecond : kPpm;
            definition +=
                " +" + std::string(kNames[i]) + "=" + std::to_string(value * factor / unit);
        }
        return Pj(proj_create(context_, definition.c_str()));
    }

    // A parameter of a conversion in PROJ's database, by its EPSG name, in the
    // conversion's own unit (degrees, metres).
    double DatabaseParameter(PJ* conversion, const char* name) {
        const int index = proj_coordoperation_get_param_index(context_, conversion, name);
        double value = NAN;
        EXPECT_GE(index, 0) << name;
        if (index >= 0)
            proj_coordoperation_get_param(context_, conversion, index, nullptr, nullptr, nullptr,
                                          &value, nullptr, nullptr, nullptr, nullptr, nullptr,
                                          nullptr);
        return value;
    }

    PJ_CONTEXT* context_ = proj_context_create();
};

// EPSG's PZ-90 ellipsoid, and GSK-2011's.
const GeographicLib::Geocentric kPz90(6378136, 1 / 298.257839303);
const GeographicLib::Geocentric kGsk2011(6378136.5, 1 / 298.2564151);

// SK-42 and SK-95 to PZ-90.11 are EPSG 15844 and 1257 (to PZ-90) followed by 7704 (PZ-90
// to PZ-90.11); GSK-2011 to PZ-90.11 is EPSG 7705 with the parameters of PROJ's
// database: each within a millimetre.
TEST_F(StateSystems, EachLinkToPz9011IsEpsgsChain) {
    const Pj pz90ToPz9011 = Operation(7704), sk42ToPz90 = Operation(15844),
             sk95ToPz90 = Operation(1257), gskToPz9011 = HelmertOf(7705);
    ASSERT_TRUE(pz90ToPz9011 && sk42ToPz90 && sk95ToPz90 && gskToPz9011);
    const TProjTransformer sk42(DefinitionToPz9011(*Sys("sk42")).Text(), TCoordKind::Geodetic,
                                DefinitionToPz9011(*Sys("pz90.11")).Text(), TCoordKind::Geodetic);
    const TProjTransformer sk95(DefinitionToPz9011(*Sys("sk95")).Text(), TCoordKind::Geodetic,
                                DefinitionToPz9011(*Sys("pz90.11")).Text(), TCoordKind::Geodetic);
    const TProjTransformer gsk(DefinitionToPz9011(*Sys("gsk2011")).Text(), TCoordKind::Geodetic,
                               DefinitionToPz9011(*Sys("pz90.11")).Text(), TCoordKind::Geodetic);
    for (const auto& [lon, lat] : PointsOverRussia()) {
        SCOPED_TRACE(testing::Message() << lon << " " << lat);
        const PJ_COORD point = proj_coord(lat, lon, 0, 0);
        const struct {
            const TProjTransformer& ours;
            PJ_COORD reference;
        } links[] = {
            {sk42,
             Geocentric(pz90ToPz9011.get(), Geographic(sk42ToPz90.get(), point), kPz90, kPz90)},
            {sk95,
             Geocentric(pz90ToPz9011.get(), Geographic(sk95ToPz90.get(), point), kPz90, kPz90)},
            {gsk, Geocentric(gskToPz9011.get(), point, kGsk2011, kPz90)},
        };
        for (const auto& link : links) {
            double x = lon, y = lat;
            ASSERT_TRUE(link.ours.Transform(x, y).Ok());
            EXPECT_LT(Metres(x, y, link.reference.v[1], link.reference.v[0]), kMillimetre);
        }
    }
}

// WGS 84 to PZ-90.11 is EPSG 7961 (to PZ-90.02) followed by 7703 (to PZ-90.11), within a
// millimetre; SK-42 through PZ-90.11 to WGS 84, directly or through SK-95, is GOST R
// 51794-2008's shift (the window's definition with --shift gost-2008), which that standard
// derives from the chain. Under a metre from WGS 84 to PZ-90.11; SK-42 to GSK-2011 is some
// 100 to 150 m, SK-42 to SK-95 a few metres to some tens.
TEST_F(StateSystems, PzToWgs84IsEpsgsAndTheChainGivesGost2008) {
    const Pj toPz9002 = HelmertOf(7961), toPz9011 = HelmertOf(7703);
    ASSERT_TRUE(toPz9002 && toPz9011);
    const GeographicLib::Geocentric wgs84(GeographicLib::Constants::WGS84_a(),
                                          GeographicLib::Constants::WGS84_f());
    const TProjTransformer gost2008(std::string(ProjDefSK42Gost2008), TCoordKind::Geodetic,
                                    std::string(ProjDefWGS84), TCoordKind::Geodetic);
    const auto transformer = [](TSystemPtr from, TSystemPtr to) {
        return std::make_unique<TProjTransformer>(
            DefinitionToPz9011(*from).Text(), TCoordKind::Geodetic, DefinitionToPz9011(*to).Text(),
            TCoordKind::Geodetic);
    };
    const auto toPz = transformer(Sys("wgs84"), Sys("pz90.11"));
    const auto toGsk = transformer(Sys("sk42"), Sys("gsk2011"));
    const auto toSk95 = transformer(Sys("sk42"), Sys("sk95"));
    const auto sk42ToWgs84 = transformer(Sys("sk42"), Sys("wgs84"));
    const auto sk95ToWgs84 = transformer(Sys("sk95"), Sys("wgs84"));
    double mostPz = 0, leastGsk = 1e9, mostGsk = 0, leastSk95 = 1e9, mostSk95 = 0;
    for (const auto& [lon, lat] : PointsOverRussia()) {
        SCOPED_TRACE(testing::Message() << lon << " " << lat);
        double x = lon, y = lat;
        ASSERT_TRUE(toPz->Transform(x, y).Ok());
        const PJ_COORD reference = Geocentric(
            toPz9011.get(), Geocentric(toPz9002.get(), proj_coord(lat, lon, 0, 0), wgs84, wgs84),
            wgs84, kPz90);
        EXPECT_LT(Metres(x, y, reference.v[1], reference.v[0]), kMillimetre);
        mostPz = std::max(mostPz, Metres(x, y, lon, lat));
        double gostX = lon, gostY = lat, chainX = lon, chainY = lat;
        ASSERT_TRUE(gost2008.Transform(gostX, gostY).Ok());
        ASSERT_TRUE(sk42ToWgs84->Transform(chainX, chainY).Ok());
        EXPECT_LT(Metres(chainX, chainY, gostX, gostY), kMillimetre);
        double sk95X = lon, sk95Y = lat;
        ASSERT_TRUE(toSk95->Transform(sk95X, sk95Y).Ok());
        ASSERT_TRUE(sk95ToWgs84->Transform(sk95X, sk95Y).Ok());
        EXPECT_LT(Metres(sk95X, sk95Y, gostX, gostY), kMillimetre);
        x = lon, y = lat;
        ASSERT_TRUE(toGsk->Transform(x, y).Ok());
        leastGsk = std::min(leastGsk, Metres(x, y, lon, lat));
        mostGsk = std::max(mostGsk, Metres(x, y, lon, lat));
        x = lon, y = lat;
        ASSERT_TRUE(toSk95->Transform(x, y).Ok());
        leastSk95 = std::min(leastSk95, Metres(x, y, lon, lat));
        mostSk95 = std::max(mostSk95, Metres(x, y, lon, lat));
    }
    std::printf(
        "over Russia: WGS 84 to PZ-90.11 up to %.3f m, SK-42 to GSK-2011 %.1f to %.1f m, "
        "SK-42 to SK-95 %.1f to %.1f m\n",
        mostPz, leastGsk, mostGsk, leastSk95, mostSk95);
    EXPECT_LT(mostPz, 1);
    EXPECT_GT(leastGsk, 10);
    EXPECT_LT(mostGsk, 200);
    EXPECT_GT(leastSk95, 0.5);
    EXPECT_LT(mostSk95, 30);
}

// The planes of every family as EPSG's projected systems define them (from a point of
// their own geographic system), and GSK-2011's also as GeographicLib's exact transverse
// Mercator on its ellipsoid. Each family's central meridian and false easting are written
// out from EPSG's definitions of those systems (6z - 3 or 3z, less 360 west; the zone
// digits and 500,000 m, 250,000 m in GSK-2011's 3-degree zones) and found again in PROJ's
// database.
TEST_F(StateSystems, PlanesAreEpsgsProjectedSystems) {
    const struct {
        int code;
        TSystemPtr system;
        int32_t zone;
        TZoneWidth width;
        double centralMeridian, falseEasting;
    } families[] = {
        {28407, Sys("sk42"), 7, TZoneWidth::Six, 39, 7500000},
        {20007, Sys("sk95"), 7, TZoneWidth::Six, 39, 7500000},
        {20907, Sys("gsk2011"), 7, TZoneWidth::Six, 39, 7500000},
        {20932, Sys("gsk2011"), 32, TZoneWidth::Six, -171, 32500000},
        {2523, Sys("sk42"), 7, TZoneWidth::Three, 21, 7500000},
        {2581, Sys("sk42"), 64, TZoneWidth::Three, -168, 64500000},
        {2641, Sys("sk95"), 7, TZoneWidth::Three, 21, 7500000},
        {21213, Sys("gsk2011"), 13, TZoneWidth::Three, 39, 13250000},
        {21264, Sys("gsk2011"), 64, TZoneWidth::Three, -168, 64250000},
    };
    const GeographicLib::TransverseMercatorExact gskExact(6378136.5, 1 / 298.2564151, 1);
    for (const auto& family : families) {
        SCOPED_TRACE(family.code);
        const Pj projected(proj_create(context_, ("EPSG:" + std::to_string(family.code)).c_str()));
        const Pj definition(proj_crs_get_coordoperation(context_, projected.get()));
        ASSERT_TRUE(definition);
        EXPECT_EQ(DatabaseParameter(definition.get(), "Longitude of natural origin"),
                  family.centralMeridian);
        EXPECT_EQ(DatabaseParameter(definition.get(), "False easting"), family.falseEasting);
        EXPECT_EQ(CentralMeridian(family.zone, family.width), family.centralMeridian);
        EXPECT_EQ(FalseEasting(*family.system, family.zone, family.width), family.falseEasting);

        const Pj geographic(proj_crs_get_geodetic_crs(context_, projected.get()));
        const Pj raw(proj_create_crs_to_crs_from_pj(context_, geographic.get(), projected.get(),
                                                    nullptr, nullptr));
        const Pj conversion(proj_normalize_for_visualization(context_, raw.get()));
        ASSERT_TRUE(conversion);
        const std::string geodetic = DefinitionToPz9011(*family.system).Text();
        const TProjTransformer ours(
            geodetic, TCoordKind::Geodetic,
            PlaneDefinition(*family.system, family.zone, family.width, true),
            TCoordKind::Projected);
        const double centre = family.centralMeridian;
        for (double lat : {41.5, 55.75, 77.9})
            for (double offset : {-1.9, 0.0, 1.4}) {
                double x = centre + offset, y = lat;
                ASSERT_TRUE(ours.Transform(x, y).Ok());
                const PJ_COORD reference =
                    proj_trans(conversion.get(), PJ_FWD, proj_coord(centre + offset, lat, 0, 0));
                EXPECT_NEAR(x, reference.v[0], kMillimetre);
                EXPECT_NEAR(y, reference.v[1], kMillimetre);
                if (family.system != Sys("gsk2011")) continue;
                double easting, northing;
                gskExact.Forward(centre, lat, centre + offset, easting, northing);
                EXPECT_NEAR(x, easting + family.falseEasting, kMillimetre);
                EXPECT_NEAR(y, northing, kMillimetre);
            }
    }
}

// The pipeline the transcript shows is the one that runs: PROJ running its text gives
// the classic library's results.
TEST_F(StateSystems, TheShownPipelineIsTheOneThatRuns) {
    const std::pair<TSystemPtr, TSystemPtr> pairs[] = {{Sys("wgs84"), Sys("gsk2011")},
                                                       {Sys("sk42"), Sys("gsk2011")},
                                                       {Sys("sk95"), Sys("pz90.11")},
                                                       {Sys("gsk2011"), Sys("wgs84")}};
    for (const auto& [from, to] : pairs) {
        SCOPED_TRACE(ChainPipeline(*from, *to));
        const Pj pipeline(proj_create(context_, ChainPipeline(*from, *to).c_str()));
        ASSERT_TRUE(pipeline);
        const TProjTransformer classic(DefinitionToPz9011(*from).Text(), TCoordKind::Geodetic,
                                       DefinitionToPz9011(*to).Text(), TCoordKind::Geodetic);
        for (const auto& [lon, lat] : PointsOverRussia()) {
            double x = lon, y = lat;
            ASSERT_TRUE(classic.Transform(x, y).Ok());
            const PJ_COORD shown = proj_trans(pipeline.get(), PJ_FWD,
                                              proj_coord(proj_torad(lon), proj_torad(lat), 0, 0));
            EXPECT_NEAR(proj_todeg(shown.lp.lam), x, 1e-11);
            EXPECT_NEAR(proj_todeg(shown.lp.phi), y, 1e-11);
        }
    }
}

// Every system in both zone widths, both hemispheres: the plane and back to 1e-9 degrees.
TEST_F(StateSystems, RoundTripsInEverySystemAndZoneWidth) {
    for (TSystemPtr system : {Sys("sk42"), Sys("sk95"), Sys("gsk2011")})
        for (TZoneWidth width : {TZoneWidth::Six, TZoneWidth::Three})
            for (const auto& [lon, lat] : {std::array<double, 2>{37.62, 55.75},
                                           {-70.3, -33.4},
                                           {179.2, 64.7},
                                           {1.49, 51.5}}) {
                SCOPED_TRACE(testing::Message() << system->captions.name << " "
                                                << static_cast<int>(width) << " " << lon);
                const int32_t zone = ZoneFromLon(lon, width);
                ASSERT_TRUE(LonWithinZone(zone, width, lon));
                const std::string geodetic = DefinitionToPz9011(*system).Text();
                const std::string plane = PlaneDefinition(*system, zone, width, lat > 0);
                const TProjTransformer there(geodetic, TCoordKind::Geodetic, plane,
                                             TCoordKind::Projected);
                const TProjTransformer back(plane, TCoordKind::Projected, geodetic,
                                            TCoordKind::Geodetic);
                double x = lon, y = lat;
                ASSERT_TRUE(there.Transform(x, y).Ok());
                EXPECT_EQ(ZoneDigitsOfX(x), zone);
                ASSERT_TRUE(back.Transform(x, y).Ok());
                EXPECT_NEAR(x, lon, kNanoDegree);
                EXPECT_NEAR(y, lat, kNanoDegree);
            }
}

// Three-degree zones: centred on 3 * zone, borders to the zone east of them, zone 120 on
// Greenwich; Moscow lies in zone 13, whose central meridian is 6-degree zone 7's.
TEST(StateZones, ThreeDegreeZonesOfLongitudes) {
    const struct {
        double lon;
        int32_t zone;
    } cases[] = {{37.62, 13},       {1.5, 1},    {1.4999999, 120}, {-1.5, 120},
                 {-1.5000001, 119}, {0, 120},    {180, 60},        {-180, 60},
                 {-178.5, 61},      {178.5, 60}, {178.4999, 59}};
    for (const auto& c : cases) EXPECT_EQ(ZoneFromLon(c.lon, TZoneWidth::Three), c.zone) << c.lon;
    EXPECT_EQ(CentralMeridian(13, TZoneWidth::Three), 39);
    EXPECT_EQ(CentralMeridian(64, TZoneWidth::Three), -168);
    EXPECT_EQ(CentralMeridian(120, TZoneWidth::Three), 0);
    EXPECT_EQ(FalseEasting(*Sys("gsk2011"), 13, TZoneWidth::Three), 13250000);
    EXPECT_EQ(FalseEasting(*Sys("sk42"), 13, TZoneWidth::Three), 13500000);
    EXPECT_TRUE(LonWithinZone(13, TZoneWidth::Three, 41));
    EXPECT_FALSE(LonWithinZone(13, TZoneWidth::Three, 41.01));
    EXPECT_TRUE(LonWithinZone(7, TZoneWidth::Six, 43));
}

}  // namespace
