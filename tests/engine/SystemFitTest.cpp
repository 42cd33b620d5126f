// Fitted local systems: keys and seven-parameter shifts of known parameters recovered from
// exact points, from points with centimetre noise and with one point a metre off, the
// blunder test on small networks, the left-out residuals and the parameters' standard
// errors, and the sets that give no fit refused with their reasons.
#include <gtest/gtest.h>
#include <proj.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "SystemFit.h"
#include "Tolerances.h"

namespace {

constexpr double kTenthMillimetre = 1e-4;
constexpr double kScaleTolerance = 1e-9, kRadianTolerance = 1e-9;
constexpr double kArcSecond = std::numbers::pi / 180 / 3600;
// The seed of a six-point network whose noise looks like a blunder to a test without the
// points' leverage.
constexpr unsigned kSixPointSeed = 2;

// A grid of known points of 6-degree zone 7 around Moscow, 5 by 4 at 10 km.
std::vector<std::array<double, 2>> ZoneSevenGrid() {
    std::vector<std::array<double, 2>> grid;
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 4; ++j) grid.push_back({7380000.0 + 10000 * i, 6150000.0 + 10000 * j});
    return grid;
}

std::vector<TCommonPoint> KeyPoints(const TPlaneKey& key, double noise = 0) {
    std::mt19937 random(35);
    std::normal_distribution<double> error(0, noise > 0 ? noise : 1);
    std::vector<TCommonPoint> points;
    int index = 0;
    for (const auto& [easting, northing] : ZoneSevenGrid()) {
        TCommonPoint& point = points.emplace_back();
        point.name = "P" + std::to_string(++index);
        point.line = static_cast<std::size_t>(index);
        point.known = {easting, northing, 0};
        const auto local = key.Forward(easting, northing);
        point.local = {local[0], local[1], 0};
        if (noise > 0) point.local[0] += error(random), point.local[1] += error(random);
    }
    return points;
}

TPlaneKey SimilarityKey() {
    return TPlaneKey::Similarity({7401234.5, 6172345.6}, {12000, 25000}, 1.0000123,
                                 0.7 * std::numbers::pi / 180);
}

TPlaneKey AffineKey() {
    TPlaneKey key;
    key.model = TKeyModel::Affine;
    key.origin = {7400000, 6170000};
    key.localOrigin = {-3000, 41000};
    key.matrix = {1.00002, 0.0003, -0.0002, 0.99997};
    return key;
}

const TFitResult& Fitted(const std::variant<TFitResult, std::string>& fit) {
    if (const auto* refused = std::get_if<std::string>(&fit)) ADD_FAILURE() << *refused;
    return std::get<TFitResult>(fit);
}

TEST(SystemFit, ExactKeysAreRecovered) {
    struct Case {
        TFitModel model;
        TPlaneKey key;
    };
    for (const Case& c :
         {Case{TFitModel::Similarity, SimilarityKey()}, Case{TFitModel::Affine, AffineKey()}}) {
        SCOPED_TRACE(std::string(FitModelWord(c.model)));
        const auto fit = FitSystem(c.model, KeyPoints(c.key));
        const TFitResult& result = Fitted(fit);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(result.key.matrix[i], c.key.matrix[i], kScaleTolerance);
        EXPECT_NEAR(result.key.Scale(), c.key.Scale(), kScaleTolerance);
        EXPECT_NEAR(result.key.Rotation(), c.key.Rotation(), kRadianTolerance);
        // The origins differ (the fit's is the points' centre): the key's values do not.
        for (const auto& [easting, northing] :
             {std::array<double, 2>{7350000, 6100000}, std::array<double, 2>{7450000, 6250000}}) {
            const auto expected = c.key.Forward(easting, northing);
            const auto got = result.key.Forward(easting, northing);
            EXPECT_NEAR(got[0], expected[0], kTenthMillimetre);
            EXPECT_NEAR(got[1], expected[1], kTenthMillimetre);
        }
        EXPECT_EQ(result.freedom, 40 - FitUnknowns(c.model));
        EXPECT_LT(result.rms, kTenthMillimetre);
        for (const TFitResidual& residual : result.residuals) EXPECT_FALSE(residual.marked);
    }
}

TEST(SystemFit, CentimetreNoiseGivesItsStandardError) {
    for (TFitModel model : {TFitModel::Similarity, TFitModel::Affine}) {
        SCOPED_TRACE(std::string(FitModelWord(model)));
        const auto fit = FitSystem(model, KeyPoints(SimilarityKey(), kCentimetre));
        const TFitResult& result = Fitted(fit);
        ASSERT_TRUE(result.standardError);
        // 40 coordinates less 4 or 6 unknowns: the estimate lies within a quarter of the
        // noise with all but certainty.
        EXPECT_NEAR(*result.standardError, kCentimetre, 0.25 * kCentimetre);
        EXPECT_NEAR(result.key.Scale(), SimilarityKey().Scale(), 1e-6);
        for (const TFitResidual& residual : result.residuals) {
            EXPECT_FALSE(residual.marked);
            ASSERT_TRUE(residual.leftOut);
            EXPECT_GE(*residual.leftOutLength + 1e-9, residual.length * 0.9);
        }
    }
}

TEST(SystemFit, PointAMetreOffIsMarkedAndCanBeExcluded) {
    for (TFitModel model : {TFitModel::Similarity, TFitModel::Affine}) {
        SCOPED_TRACE(std::string(FitModelWord(model)));
        std::vector<TCommonPoint> points = KeyPoints(SimilarityKey(), kCentimetre);
        points[7].local[1] += 1;
        const auto fit = FitSystem(model, points);
        const TFitResult& result = Fitted(fit);
        EXPECT_EQ(result.largest, 7u);
        for (std::size_t i = 0; i < points.size(); ++i)
            EXPECT_EQ(result.residuals[i].marked, i == 7) << points[i].name;
        EXPECT_NEAR((*result.residuals[7].leftOut)[1], 1, 0.05);
        points[7].excluded = true;
        const auto without = FitSystem(model, points);
        const TFitResult& clean = Fitted(without);
        EXPECT_EQ(clean.used, 19);
        EXPECT_NEAR(*clean.standardError, kCentimetre, 0.3 * kCentimetre);
        EXPECT_NEAR(clean.residuals[7].residual[1], 1, 0.05);
        EXPECT_FALSE(clean.residuals[7].marked);
    }
}

// A seven-parameter shift as PROJ's position-vector Helmert applies it (rotations small).
std::array<double, 3> Shifted(const TSevenParameters& p, const std::array<double, 3>& x) {
    const double rx = -p[3] * kArcSecond, ry = -p[4] * kArcSecond, rz = -p[5] * kArcSecond;
    const double m = 1 + p[6] * 1e-6;
    return {p[0] + m * (x[0] - rz * x[1] + ry * x[2]), p[1] + m * (rz * x[0] + x[1] - rx * x[2]),
            p[2] + m * (-ry * x[0] + rx * x[1] + x[2])};
}

TEST(SystemFit, SevenParametersAreRecovered) {
    // SK-42's to PZ-90.11, on points across European Russia.
    const TSevenParameters shift = {23.557,   -140.844, -79.778, -0.00230,
                                    -0.34646, -0.79421, -0.228};
    std::vector<TCommonPoint> points;
    for (double lat = 45; lat <= 65; lat += 5)
        for (double lon = 30; lon <= 60; lon += 10) {
            TCommonPoint& point = points.emplace_back();
            point.name = std::to_string(lat) + "/" + std::to_string(lon);
            point.local = GeocentricOf("+ellps=krass", lat, lon, 150 + lat);
            point.known = Shifted(shift, point.local);
        }
    const auto fit = FitSystem(TFitModel::Helmert7, points);
    const TFitResult& result = Fitted(fit);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(result.shift[i], shift[i], kTenthMillimetre);
    for (std::size_t i = 3; i < 6; ++i)
        EXPECT_NEAR(result.shift[i] * kArcSecond, shift[i] * kArcSecond, kRadianTolerance);
    EXPECT_NEAR(result.shift[6] * 1e-6, shift[6] * 1e-6, kScaleTolerance);
    EXPECT_EQ(result.freedom, 3 * 20 - 7);
    EXPECT_LT(result.rms, kTenthMillimetre);
}

// An MSK-like system: a transverse Mercator on GSK-2011 with its own meridian and false
// origin, which its points (a grid of 5 by 4 over 2 by 1.5 degrees) are projected in by
// PROJ as the definition reads.
constexpr const char* kGsk2011 = "+a=6378136.5 +rf=298.2564151";
const TTmercParameters kMskLike{38.48333, 1, 1250000, -5412900};

std::vector<TCommonPoint> MskPoints(double noise = 0) {
    PJ* projection =
        proj_create(nullptr,
                    "+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad +step "
                    "+proj=tmerc +lat_0=0 +lon_0=38.48333 +k=1 +x_0=1250000 +y_0=-5412900 "
                    "+a=6378136.5 +rf=298.2564151");
    std::mt19937 random(35);
    std::normal_distribution<double> error(0, noise > 0 ? noise : 1);
    std::vector<TCommonPoint> points;
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 4; ++j) {
            TCommonPoint& point = points.emplace_back();
            point.name = "M" + std::to_string(points.size());
            point.line = points.size();
            point.known = {37.5 + 0.5 * i, 54.9 + 0.5 * j, 0};
            const PJ_COORD xy =
                proj_trans(projection, PJ_FWD, proj_coord(point.known[0], point.known[1], 0, 0));
            point.local = {xy.xy.x, xy.xy.y, 0};
            if (noise > 0) point.local[0] += error(random), point.local[1] += error(random);
        }
    proj_destroy(projection);
    return points;
}

TEST(SystemFit, TransverseMercatorIsRecovered) {
    const auto fit = FitSystem(TFitModel::Tmerc, MskPoints(), kGsk2011);
    const TFitResult& result = Fitted(fit);
    const TTmercParameters& p = result.projection;
    EXPECT_NEAR(p.centralMeridian * std::numbers::pi / 180,
                kMskLike.centralMeridian * std::numbers::pi / 180, kRadianTolerance);
    EXPECT_NEAR(p.scale, kMskLike.scale, kScaleTolerance);
    EXPECT_NEAR(p.falseEasting, kMskLike.falseEasting, kTenthMillimetre);
    EXPECT_NEAR(p.falseNorthing, kMskLike.falseNorthing, kTenthMillimetre);
    EXPECT_EQ(result.freedom, 2 * 20 - 4);
    EXPECT_LT(result.rms, kTenthMillimetre);
    for (const TFitResidual& residual : result.residuals) EXPECT_FALSE(residual.marked);
}

TEST(SystemFit, TransverseMercatorWithNoiseAndAPointAMetreOff) {
    std::vector<TCommonPoint> points = MskPoints(kCentimetre);
    const auto noisyFit = FitSystem(TFitModel::Tmerc, points, kGsk2011);
    const TFitResult& noisy = Fitted(noisyFit);
    ASSERT_TRUE(noisy.standardError);
    // 40 coordinates less 4 unknowns: within a quarter of the noise with all but certainty.
    EXPECT_NEAR(*noisy.standardError, kCentimetre, 0.25 * kCentimetre);
    // A centimetre over 100 km is 1e-7 of scale; the meridian turns the plane by its
    // change times the sine of the latitude.
    EXPECT_NEAR(noisy.projection.scale, 1, 1e-6);
    EXPECT_NEAR(noisy.projection.centralMeridian, kMskLike.centralMeridian, 1e-5);
    for (const TFitResidual& residual : noisy.residuals) EXPECT_FALSE(residual.marked);
    points[7].local[0] += 1;
    const auto offFit = FitSystem(TFitModel::Tmerc, points, kGsk2011);
    const TFitResult& off = Fitted(offFit);
    EXPECT_EQ(off.largest, 7u);
    for (std::size_t i = 0; i < points.size(); ++i)
        EXPECT_EQ(off.residuals[i].marked, i == 7) << points[i].name;
    EXPECT_NEAR((*off.residuals[7].leftOut)[0], 1, 0.05);
    points[7].excluded = true;
    const auto cleanFit = FitSystem(TFitModel::Tmerc, points, kGsk2011);
    const TFitResult& clean = Fitted(cleanFit);
    EXPECT_EQ(clean.used, 19);
    EXPECT_NEAR(clean.residuals[7].residual[0], 1, 0.05);
}

// SK-42's geocentric points on a grid of side by side geodetic points from (lat, lon) at
// the steps given (degrees), 150 m above the ellipsoid, and the known ones a translation
// away with normal noise of the deviation given.
std::vector<TCommonPoint> ShiftPoints(double lat, double lon, double latStep, double lonStep,
                                      int side, double noise) {
    std::mt19937 random(7);
    std::normal_distribution<double> error(0, noise);
    std::vector<TCommonPoint> points;
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j) {
            TCommonPoint& point = points.emplace_back();
            point.name = "G" + std::to_string(points.size());
            point.local = GeocentricOf("+ellps=krass", lat + latStep * i, lon + lonStep * j, 150);
            point.known = {point.local[0] + 23.6 + error(random),
                           point.local[1] - 140.9 + error(random),
                           point.local[2] - 79.8 + error(random)};
        }
    return points;
}

// A small network: points at seeded random places over 5 km of zone 7, their local
// coordinates the similarity key's with normal noise of the deviation given.
std::vector<TCommonPoint> SmallNetwork(int count, double noise, std::mt19937& random) {
    std::uniform_real_distribution<double> across(0, 5000);
    std::normal_distribution<double> error(0, noise);
    const TPlaneKey key = SimilarityKey();
    std::vector<TCommonPoint> points;
    for (int i = 0; i < count; ++i) {
        TCommonPoint& point = points.emplace_back();
        point.name = "S" + std::to_string(i + 1);
        point.known = {7400000 + across(random), 6170000 + across(random), 0};
        const auto local = key.Forward(point.known[0], point.known[1]);
        point.local = {local[0] + error(random), local[1] + error(random), 0};
    }
    return points;
}

constexpr double kTwoCentimetres = 0.02;

struct NetworkCase {
    TFitModel model;
    int count;
};

std::string Named(const NetworkCase& c) {
    return std::string(FitModelWord(c.model)) + " of " + std::to_string(c.count) + " points";
}

int MarkedPoints(const TFitResult& result) {
    int marked = 0;
    for (const TFitResidual& residual : result.residuals) marked += residual.marked ? 1 : 0;
    return marked;
}

TEST(SystemFitBlunders, SixPointsWithTwoCentimetresOfNoiseAreNotMarked) {
    // Noise whose left-out residuals a rule of three left-out standard errors, without
    // the points' leverage, took for blunders.
    for (TFitModel model : {TFitModel::Similarity, TFitModel::Affine}) {
        SCOPED_TRACE(std::string(FitModelWord(model)));
        std::mt19937 random(kSixPointSeed);
        const auto fit = FitSystem(model, SmallNetwork(6, kTwoCentimetres, random));
        const TFitResult& result = Fitted(fit);
        EXPECT_EQ(MarkedPoints(result), 0);
    }
}

TEST(SystemFitBlunders, GoodPointsAreMarkedInFewFits) {
    // The test's overall level is 1 %: of 200 fits of good points, 10 (5 %) with a mark
    // would be far beyond its chance.
    constexpr int kFits = 200, kMostMarked = kFits / 20;
    for (const NetworkCase& c :
         {NetworkCase{TFitModel::Similarity, 5}, NetworkCase{TFitModel::Similarity, 6},
          NetworkCase{TFitModel::Affine, 5}, NetworkCase{TFitModel::Affine, 10}}) {
        SCOPED_TRACE(Named(c));
        std::mt19937 random(42);
        int marked = 0;
        for (int fit = 0; fit < kFits; ++fit) {
            const auto result = FitSystem(c.model, SmallNetwork(c.count, kTwoCentimetres, random));
            marked += MarkedPoints(Fitted(result)) > 0 ? 1 : 0;
        }
        EXPECT_LE(marked, kMostMarked);
    }
}

TEST(SystemFitBlunders, PointTwentyCentimetresOffIsMarked) {
    // Ten times the noise: marked in nearly every fit of ten points; of six points, whose
    // similarity has 8 degrees of freedom, in most. No other point is marked.
    constexpr double kOff = 0.2;
    constexpr int kFits = 200;
    struct Case {
        NetworkCase network;
        int leastMarked;  // of the fits
    };
    for (const Case& c :
         {Case{{TFitModel::Similarity, 6}, 140}, Case{{TFitModel::Similarity, 10}, 195},
          Case{{TFitModel::Affine, 10}, 185}}) {
        SCOPED_TRACE(Named(c.network));
        std::mt19937 random(42);
        int marked = 0, others = 0;
        for (int fit = 0; fit < kFits; ++fit) {
            std::vector<TCommonPoint> points =
                SmallNetwork(c.network.count, kTwoCentimetres, random);
            points[2].local[1] += kOff;
            const auto result = FitSystem(c.network.model, points);
            const TFitResult& fitted = Fitted(result);
            marked += fitted.residuals[2].marked ? 1 : 0;
            others += MarkedPoints(fitted) - (fitted.residuals[2].marked ? 1 : 0);
        }
        EXPECT_GE(marked, c.leastMarked);
        EXPECT_LE(others, kFits / 100);
    }
}

TEST(SystemFit, LeftOutResidualsAreThoseOfTheFitWithoutThePoint) {
    // The hat matrix's left-out residuals are exact for the linear models; a transverse
    // Mercator's come from its linearisation at the solution, within a tenth of a
    // millimetre of a refit for a point a metre off.
    struct Case {
        TFitModel model;
        std::vector<TCommonPoint> points;
        double tolerance;
    };
    std::vector<TCommonPoint> msk = MskPoints(kCentimetre);
    msk[7].local[0] += 1;
    const std::vector<Case> cases = {
        {TFitModel::Similarity, KeyPoints(SimilarityKey(), kCentimetre), 1e-6},
        {TFitModel::Affine, KeyPoints(AffineKey(), kCentimetre), 1e-6},
        {TFitModel::Helmert7, ShiftPoints(50, 35, 2, 3, 5, kCentimetre), 1e-6},
        {TFitModel::Tmerc, msk, kTenthMillimetre},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(FitModelWord(c.model)));
        const auto fit = FitSystem(c.model, c.points, kGsk2011);
        const TFitResult& result = Fitted(fit);
        for (std::size_t i : {0u, 7u, 14u}) {
            std::vector<TCommonPoint> without = c.points;
            without[i].excluded = true;
            const auto refit = FitSystem(c.model, without, kGsk2011);
            const TFitResult& other = Fitted(refit);
            ASSERT_TRUE(result.residuals[i].leftOut);
            for (std::size_t k = 0; k < 3; ++k)
                EXPECT_NEAR((*result.residuals[i].leftOut)[k], other.residuals[i].residual[k],
                            c.tolerance)
                    << c.points[i].name << " " << k;
        }
    }
}

TEST(SystemFit, SevenParameterResidualsAreKnownLessFitted) {
    // One point's known position a metre north of the shift's: its residual points north.
    const TSevenParameters shift = {23.557, -140.844, -79.778, -0.0023, -0.34646, -0.79421, -0.228};
    std::vector<TCommonPoint> points;
    for (double lat = 45; lat <= 65; lat += 5)
        for (double lon = 30; lon <= 60; lon += 10) {
            TCommonPoint& point = points.emplace_back();
            point.name = std::to_string(points.size());
            point.local = GeocentricOf("+ellps=krass", lat, lon, 150);
            point.known = Shifted(shift, point.local);
        }
    const std::array<double, 3> north = GeocentricOf("+ellps=krass", 55.00001, 40, 150);
    const std::array<double, 3> at = GeocentricOf("+ellps=krass", 55, 40, 150);
    const double metre = std::hypot(north[0] - at[0], north[1] - at[1], north[2] - at[2]);
    for (std::size_t k = 0; k < 3; ++k) points[9].known[k] += (north[k] - at[k]) / metre;
    const auto fit = FitSystem(TFitModel::Helmert7, points);
    const TFitResult& result = Fitted(fit);
    const TFitResidual& residual = result.residuals[9];
    EXPECT_GT(residual.residual[1], 0.5);
    EXPECT_NEAR((*residual.leftOut)[1], 1, 1e-3);
    EXPECT_NEAR((*residual.leftOut)[0], 0, 1e-3);
    EXPECT_TRUE(residual.marked);
}

TEST(SystemFit, ParametersHaveTheirStandardErrors) {
    // A similarity about the points' centre: each local origin coordinate's variance is
    // s² / n, the scale's s² / Σ r² and the rotation's that over the scale squared.
    const auto fit = FitSystem(TFitModel::Similarity, KeyPoints(SimilarityKey(), kCentimetre));
    const TFitResult& result = Fitted(fit);
    ASSERT_EQ(result.parameters.size(), 4u);
    double squares = 0;
    for (const auto& [easting, northing] : ZoneSevenGrid())
        squares += std::pow(easting - 7400000, 2) + std::pow(northing - 6165000, 2);
    const double s = *result.standardError;
    EXPECT_NEAR(result.parameters[0].error, s / std::sqrt(20.0), 1e-9);
    EXPECT_NEAR(result.parameters[1].error, s / std::sqrt(20.0), 1e-9);
    EXPECT_EQ(result.parameters[2].name, "scale");
    EXPECT_NEAR(result.parameters[2].error, s / std::sqrt(squares) * 1e6, 1e-6);
    EXPECT_NEAR(result.parameters[3].error,
                s / std::sqrt(squares) / result.key.Scale() / kArcSecond, 1e-6);
    EXPECT_FALSE(result.correlated);
}

TEST(SystemFit, SevenParametersOfASmallNetworkAreSaidToBeCorrelated) {
    // Over 5 km, 6,000 km from the centre of the Earth, a rotation moves the points as a
    // translation does: centimetre noise moves the translations by metres while the
    // points convert within it.
    const std::vector<TCommonPoint> points = ShiftPoints(55.75, 37.6, 0.0225, 0.04, 3, kCentimetre);
    const auto fit = FitSystem(TFitModel::Helmert7, points);
    const TFitResult& result = Fitted(fit);
    EXPECT_LT(result.rms, 2 * kCentimetre);
    EXPECT_GT(result.parameters[0].error, 1.0);
    ASSERT_TRUE(result.correlated);
    EXPECT_GT(result.correlated->correlation, kStrongCorrelation);
}

TEST(SystemFit, SetsThatGiveNoFitAreRefused) {
    const std::vector<TCommonPoint> grid = KeyPoints(SimilarityKey());
    const auto take = [&grid](std::vector<std::size_t> indices) {
        std::vector<TCommonPoint> points;
        for (std::size_t i : indices) points.push_back(grid[i]);
        return points;
    };
    std::vector<TCommonPoint> twice = take({0, 5, 10});
    twice[2].name = twice[0].name;
    std::vector<TCommonPoint> coincident = take({0, 5, 10});
    coincident[2].known = coincident[0].known;
    coincident[2].local[0] += 5;
    std::vector<TCommonPoint> same = take({0, 5, 10, 13});
    std::vector<TCommonPoint> msk = MskPoints();
    msk[2].known = msk[0].known;
    for (TCommonPoint& point : same) point.local = point.known;
    struct Case {
        TFitModel model;
        std::vector<TCommonPoint> points;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {TFitModel::Similarity, take({0}), "similarity needs at least 2 points, 1 given"},
        {TFitModel::Affine, take({0, 5}), "affine needs at least 3 points, 2 given"},
        {TFitModel::Helmert7, take({0, 5}), "helmert7 needs at least 3 points, 2 given"},
        {TFitModel::Tmerc, std::vector<TCommonPoint>{MskPoints()[0]},
         "tmerc needs at least 2 points, 1 given"},
        {TFitModel::Tmerc, msk, "points M1 (line 1) and M3 (line 3) coincide"},
        {TFitModel::Affine, twice, "point P1 is given twice (P1 (line 1) and line 11)"},
        {TFitModel::Similarity, coincident, "points P1 (line 1) and P11 (line 11) coincide"},
        // 0, 4, 8, 12, 16: the grid's first column, one easting.
        {TFitModel::Affine, take({0, 1, 2, 3}),
         "the points lie on a line: affine needs points spread across it"},
        {TFitModel::Similarity, same,
         "the local and the known coordinates are the same: the two systems are one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        const auto fit = FitSystem(c.model, c.points, kGsk2011);
        ASSERT_TRUE(std::holds_alternative<std::string>(fit));
        EXPECT_EQ(std::get<std::string>(fit), c.reason);
    }
    // A line does not stop a similarity, which two points fix.
    EXPECT_TRUE(
        std::holds_alternative<TFitResult>(FitSystem(TFitModel::Similarity, take({0, 1, 2}))));
}

}  // namespace
