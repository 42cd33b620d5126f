// The parameters of a local system fitted by least squares to points known in it and in
// one of our systems, with each point's residuals: a plane key (similarity or affine, see
// PlaneKey.h) from our plane to the local one, a seven-parameter shift between the
// geocentric coordinates of the local and the known geodetic system, or a transverse
// Mercator of the known system's geodetic coordinates (see TmercFit.h).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "PlaneKey.h"
#include "Systems.h"
#include "TmercFit.h"

enum class TFitModel { Similarity, Affine, Helmert7, Tmerc };
// "similarity", "affine", "helmert7", "tmerc": the words sk42batch and the system files
// take.
std::string_view FitModelWord(TFitModel model);
std::optional<TFitModel> FitModelFromWord(std::string_view word);
// The unknowns of the model: 4, 6, 7, 4.
int FitUnknowns(TFitModel model);

// A point known in both systems. Plane models: local and known are an easting and a
// northing in metres (the third value unused). Helmert7: geocentric X, Y, Z in metres of
// the local system's and of the known system's ellipsoid. Tmerc: local easting and
// northing, and the known geodetic longitude and latitude in degrees.
struct TCommonPoint {
    std::string name;
    std::size_t line = 0;  // where it was read, from 1, for the reasons; 0 for none
    std::array<double, 3> local{}, known{};
    bool excluded = false;  // left out of the fit, its residual shown all the same
};

struct TFitResidual {
    // Observed less fitted in the system the model maps to, metres: the local plane's
    // easting and northing, or for helmert7 the known system's east, north and up at the
    // point.
    std::array<double, 3> residual{};
    double length = 0;  // of the first two
    // The residual when the point is left out of the fit (an excluded point's is its
    // residual), and the standard error of that left-out residual (the root of its
    // covariance's trace, from the fit without the point); none where the others give no
    // fit or no degree of freedom.
    std::optional<std::array<double, 3>> leftOut;
    std::optional<double> leftOutLength, leftOutError;
    // The blunder test's statistic: the left-out residual squared, weighted by the
    // inverse of its covariance and divided by the dimensions, F-distributed for a good
    // point.
    std::optional<double> test;
    // The statistic is above the test's critical value: the point is a blunder.
    bool marked = false;
};

// The overall level of the blunder test: the chance that a fit of good points marks any
// of them, shared equally among the used points (Bonferroni).
inline constexpr double kBlunderLevel = 0.01;

// A parameter as the report gives it, with its standard error in the same unit.
struct TFitParameter {
    std::string name;  // "translation x", "scale"
    std::string unit;  // "m", "ppm", "arc-seconds", "degrees", "" for a number
    double value = 0, error = 0;
};

// A parameter whose estimate correlates so strongly with the others' (their multiple
// correlation, from all of them at once: a translation follows the rotations and the
// scale together, though with none of them alone) that the points fix only their
// combination.
struct TFitCorrelation {
    std::string parameter;
    double correlation = 0;
};
// The multiple correlation above which the report says so.
inline constexpr double kStrongCorrelation = 0.99;

struct TFitResult {
    TFitModel model = TFitModel::Similarity;
    TPlaneKey key;                        // plane models
    TSevenParameters shift{};             // helmert7: local to known, as Systems.h writes them
    TTmercParameters projection;          // tmerc
    std::vector<TFitResidual> residuals;  // one per point, in the points' order
    int used = 0;                         // points not excluded
    int freedom = 0;                      // degrees of freedom: observations less unknowns
    double rms = 0;                       // root mean square residual length of the used points
    // Of one coordinate, sqrt(sum of squares / freedom); none without a degree of freedom.
    std::optional<double> standardError;
    std::size_t largest = 0;  // the used point of the largest residual
    // The parameters with their standard errors (zero without a degree of freedom), and
    // the one most correlated with the others where that is above kStrongCorrelation.
    std::vector<TFitParameter> parameters;
    std::optional<TFitCorrelation> correlated;
    // The blunder test: F(dimensions, freedom - dimensions) at kBlunderLevel / used a
    // point; none without the degrees of freedom.
    int testDimensions = 0, testFreedom = 0;
    std::optional<double> critical;
};

// The fit, or the reason there is none: a name given twice, too few points for the model,
// points that coincide or lie on a line, local coordinates that are the known ones, a
// transverse Mercator that does not converge. ellipsoid: PROJ's terms of the known
// system's, which a transverse Mercator projects from.
std::variant<TFitResult, std::string> FitSystem(TFitModel model,
                                                const std::vector<TCommonPoint>& points,
                                                const std::string& ellipsoid = {});

// The geocentric coordinates of a geodetic point (degrees, metres above the ellipsoid) on
// the ellipsoid of PROJ terms ("+ellps=krass").
std::array<double, 3> GeocentricOf(const std::string& ellipsoid, double lat, double lon,
                                   double height);
