// The classic interface against PROJ's own operation for the same two definition texts,
// which is what cs2cs runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <proj.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <string>

#include "Tolerances.h"
#include "proj4classic.h"

namespace {

constexpr double kPicoDegree = 1e-11;
constexpr double kRadian = 180 / std::numbers::pi;

const std::string kWGS84 = "+proj=longlat +ellps=WGS84 +datum=WGS84 +no_defs";
const std::string kSK42 =
    "+proj=longlat +ellps=krass +towgs84=23.92,-141.27,-80.9,-0,0.35,0.82,-0.12 +no_defs";

std::string GK(int zone, bool north) {
    int lon0 = zone <= 30 ? 6 * zone - 3 : 6 * zone - 363;
    return "+proj=tmerc +lat_0=0 +lon_0=" + std::to_string(lon0) +
           " +k=1 +x_0=" + std::to_string(zone * 1000000 + 500000) +
           " +y_0=" + (north ? "0" : "10000000") + " +ellps=krass +units=m +no_defs";
}

struct Classic {
    explicit Classic(const std::string& definition) : object(pj_init_plus(definition.c_str())) {}
    ~Classic() { pj_free(object); }
    projPJ object;
};

// PROJ's own answer: degrees for geographic systems, metres for projected ones.
class Reference {
  public:
    Reference(const std::string& from, const std::string& to)
        : context_(proj_context_create()),
          operation_(proj_create_crs_to_crs(context_, from.c_str(), to.c_str(), nullptr)) {}
    ~Reference() {
        proj_destroy(operation_);
        proj_context_destroy(context_);
    }
    PJ_COORD operator()(double x, double y) const {
        return proj_trans(operation_, PJ_FWD, proj_coord(x, y, 0, 0));
    }

  private:
    PJ_CONTEXT* context_;
    PJ* operation_;
};

struct Pair {
    std::string from, to;
    bool fromProjected, toProjected;
};

TEST(Proj4Classic, AgreesWithPROJsOwnOperationForTheSameDefinitions) {
    for (int zone : {1, 7, 13, 30, 31, 45, 60}) {
        for (bool north : {true, false}) {
            const double lon0 = zone <= 30 ? 6 * zone - 3 : 6 * zone - 363;
            const double lat = north ? 55.75 : -33.87;
            const Pair pairs[] = {{kWGS84, kSK42, false, false},
                                  {kSK42, kWGS84, false, false},
                                  {kSK42, GK(zone, north), false, true}};
            for (const auto& pair : pairs) {
                SCOPED_TRACE(pair.from + " +to " + pair.to);
                Classic from(pair.from), to(pair.to);
                ASSERT_TRUE(from.object && to.object);
                const double lon = lon0 + 1.37;
                double x = lon / kRadian, y = lat / kRadian, z = 0;
                ASSERT_EQ(pj_transform(from.object, to.object, 1, 0, &x, &y, &z), 0);
                PJ_COORD expected = Reference(pair.from, pair.to)(lon, lat);
                if (pair.toProjected) {
                    EXPECT_NEAR(x, expected.xy.x, kMicrometre);
                    EXPECT_NEAR(y, expected.xy.y, kMicrometre);
                    // And back from the plane.
                    Classic gk(pair.to), sk42(pair.from);
                    double back_x = x, back_y = y;
                    ASSERT_EQ(pj_transform(gk.object, sk42.object, 1, 0, &back_x, &back_y, nullptr),
                              0);
                    PJ_COORD geographic = Reference(pair.to, pair.from)(x, y);
                    EXPECT_NEAR(back_x * kRadian, geographic.lp.lam, kPicoDegree);
                    EXPECT_NEAR(back_y * kRadian, geographic.lp.phi, kPicoDegree);
                } else {
                    EXPECT_NEAR(x * kRadian, expected.lp.lam, kPicoDegree);
                    EXPECT_NEAR(y * kRadian, expected.lp.phi, kPicoDegree);
                }
            }
        }
    }
}

TEST(Proj4Classic, RefusesDefinitionsItCannotHonour) {
    const char* refused[] = {
        "",
        "+proj=no_such_projection",
        "+proj=longlat +datum=NAD27",  // only WGS84 is a known datum name
        "+proj=longlat +ellps=krass +towgs84=1,2",
        "+proj=longlat +ellps=krass +towgs84=1,2,x",
        "+proj=longlat +ellps=krass +nadgrids=@null",
        // A geoid grid is looked for by its bare name in PROJ's data folders only.
        "+proj=longlat +datum=WGS84 +geoidgrids=no_such_geoid.gtx",
        "+proj=longlat +datum=WGS84 +geoidgrids=./egm96_15.gtx",
        "+proj=longlat +datum=WGS84 +geoidgrids=/usr/share/proj/egm96_15.gtx",
        "+proj=longlat +ellps=krass +type=crs",
        "+proj=pipeline +step +proj=affine +xoff=1",
    };
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        projPJ object = pj_init_plus(text);
        EXPECT_EQ(object, nullptr);
        pj_free(object);
    }
    EXPECT_EQ(pj_init_plus(nullptr), nullptr);
}

// As PROJ 4 did: the source's heights above the geoid become ellipsoidal before the datum
// shift, and the destination's ellipsoidal ones heights above its geoid after it; here
// against PROJ's own vertical grid shift of the same file, and with the shift between.
TEST(Proj4Classic, GeoidHeightsOfEitherSide) {
    const std::string geoid = kWGS84 + " +geoidgrids=egm96_15.gtx";
    PJ_CONTEXT* context = proj_context_create();
#ifdef _WIN32
    // The reference finds the grid where the build puts it for the programs: beside them.
    std::string folder = _pgmptr;
    folder.resize(folder.find_last_of("\\/"));
    const char* paths[] = {folder.c_str()};
    proj_context_set_search_paths(context, 1, paths);
#endif
    PJ* undulation = proj_create(context, "+proj=vgridshift +grids=egm96_15.gtx +multiplier=1");
    ASSERT_TRUE(undulation);
    Classic normal(geoid), ellipsoidal(kWGS84), sk42(kSK42);
    ASSERT_TRUE(normal.object && ellipsoidal.object && sk42.object);
    for (const auto& [lon, lat] : {std::pair{37.62, 55.75}, {-179.9, 64.7}, {18.4, -33.9}}) {
        SCOPED_TRACE(std::to_string(lat) + " " + std::to_string(lon));
        const double n =
            proj_trans(undulation, PJ_FWD, proj_coord(lon / kRadian, lat / kRadian, 0, 0)).xyz.z;
        double x = lon / kRadian, y = lat / kRadian, z = 100;
        ASSERT_EQ(pj_transform(normal.object, ellipsoidal.object, 1, 0, &x, &y, &z), 0);
        EXPECT_NEAR(z, 100 + n, kMicrometre);
        EXPECT_EQ(x, lon / kRadian);
        ASSERT_EQ(pj_transform(ellipsoidal.object, normal.object, 1, 0, &x, &y, &z), 0);
        EXPECT_NEAR(z, 100, kMicrometre);
        // Through the shift: the SK-42 height of the ellipsoidal point, from the normal one.
        double ex = lon / kRadian, ey = lat / kRadian, ez = 100 + n;
        ASSERT_EQ(pj_transform(ellipsoidal.object, sk42.object, 1, 0, &ex, &ey, &ez), 0);
        x = lon / kRadian, y = lat / kRadian, z = 100;
        ASSERT_EQ(pj_transform(normal.object, sk42.object, 1, 0, &x, &y, &z), 0);
        EXPECT_NEAR(z, ez, kMicrometre);
    }
    proj_destroy(undulation);
    proj_context_destroy(context);
}

TEST(Proj4Classic, ThreeParameterShiftAndDatumNameWithoutEllipsoid) {
    Classic wgs84("+proj=longlat +datum=WGS84"),
        shifted("+proj=longlat +ellps=WGS84 +towgs84=0,0,100");
    ASSERT_TRUE(wgs84.object && shifted.object);
    double x = 0, y = 0, z = 0;
    ASSERT_EQ(pj_transform(wgs84.object, shifted.object, 1, 0, &x, &y, &z), 0);
    // On the equator at Greenwich the z shift of 100 m moves the point 100 m south
    // (110574 m to a degree of latitude there).
    EXPECT_NEAR(y * kRadian * 110574.27, -100, kCentimetre);
    EXPECT_NEAR(z, 0, kCentimetre);
}

TEST(Proj4Classic, NoDatumStepWhenEitherDatumIsUnknownOrBothAreEqual) {
    Classic sk42(kSK42), sk42Again(kSK42), plain("+proj=longlat +ellps=krass");
    const double lon = 0.65, lat = 0.97;
    for (projPJ to : {sk42Again.object, plain.object}) {
        double x = lon, y = lat;
        ASSERT_EQ(pj_transform(sk42.object, to, 1, 0, &x, &y, nullptr), 0);
        EXPECT_EQ(x, lon);
        EXPECT_EQ(y, lat);
    }
}

TEST(Proj4Classic, SeveralPointsWithAnOffsetAndAFailingOne) {
    Classic sk42(kSK42), gk(GK(7, true));
    // x, y, z interleaved; the second point lies beyond the pole.
    double xyz[9] = {37.6 / kRadian, 55.7 / kRadian, 0, 37.6 / kRadian, 95 / kRadian, 0,
                     39.0 / kRadian, 0.5 / kRadian,  0};
    ASSERT_EQ(pj_transform(sk42.object, gk.object, 3, 3, &xyz[0], &xyz[1], &xyz[2]), -14);
    EXPECT_GT(xyz[0], 7000000);
    EXPECT_LT(xyz[0], 7500000);
    EXPECT_EQ(xyz[3], HUGE_VAL);
    EXPECT_EQ(xyz[4], HUGE_VAL);
    EXPECT_NEAR(xyz[6], 7500000, kMicrometre);
}

TEST(Proj4Classic, NonFiniteResultIsAnErrorNeverSuccess) {
    Classic sk42(kSK42), gk(GK(7, true)), wgs84(kWGS84);
    double x = NAN, y = 0.97;
    EXPECT_EQ(pj_transform(sk42.object, gk.object, 1, 0, &x, &y, nullptr), -14);
    x = 0.65, y = HUGE_VAL;
    EXPECT_EQ(pj_transform(sk42.object, wgs84.object, 1, 0, &x, &y, nullptr), -14);
    x = HUGE_VAL, y = 6182345.25;
    EXPECT_NE(pj_transform(gk.object, sk42.object, 1, 0, &x, &y, nullptr), 0);
}

TEST(Proj4Classic, ForwardAndInverseOfTheProjectionAlone) {
    Classic gk(GK(7, true));
    projXY xy = pj_fwd({39.0 / kRadian, 0.0}, gk.object);
    EXPECT_NEAR(xy.u, 7500000, kMicrometre);
    EXPECT_NEAR(xy.v, 0, kMicrometre);
    projLP lp = pj_inv(xy, gk.object);
    EXPECT_NEAR(lp.u * kRadian, 39.0, kPicoDegree);
    EXPECT_NEAR(lp.v * kRadian, 0.0, kPicoDegree);
    EXPECT_EQ(pj_fwd({0.0, 2.0}, gk.object).u, HUGE_VAL);
}

TEST(Proj4Classic, ErrorTexts) {
    EXPECT_EQ(pj_strerrno(0), nullptr);
    EXPECT_STREQ(pj_strerrno(-1), "no arguments in initialization list");
    EXPECT_STREQ(pj_strerrno(-14), "latitude or longitude exceeded limits");
    EXPECT_STREQ(pj_strerrno(-48), "point not within available datum shift grids");
    EXPECT_STREQ(pj_strerrno(-49), "invalid projection system error (-49)");
    EXPECT_STREQ(pj_strerrno(ENOENT), std::strerror(ENOENT));
}

}  // namespace
