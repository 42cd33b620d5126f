/*
 * FitTmerc starts from the points' mean longitude, scale 1 and a false origin averaged from one
 * projection. It then hands TTmercResiduals to Eigen's Levenberg-Marquardt through NumericalDiff,
 * which takes derivatives by central differences. The residuals keep one PROJ projection per
 * central meridian in a cache that the functor's copies share, so steps in scale or false origin
 * cost no new proj_create. TmercJacobian takes the same residuals' derivatives at given
 * parameters. A projection PROJ cannot make, or a point it cannot project, yields non-finite
 * values, which end the fit with none.
 */
#include "TmercFit.h"

#include <proj.h>

#include <Eigen/Dense>
#include <charconv>
#include <cmath>
#include <unsupported/Eigen/NonLinearOptimization>
#include <unsupported/Eigen/NumericalDiff>

#include "ProjWkt.h"

namespace {

// std::to_chars without a precision writes the shortest text that reads back as the same double,
// and 32 characters hold any such text.
std::string Number(double value) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// The residuals of the points, plane observed less projected, for the unknowns
// (central meridian in degrees, scale, false easting, false northing). The scale and the
// false origin act on the projection linearly, so that only a new meridian makes PROJ's
// projection anew; the copies NumericalDiff makes share it.
class TTmercResiduals {
  public:
    using Scalar = double;
    // Dynamic sizes are needed because the residual count, two per point, is known only through
    // values() at run time.
    enum { InputsAtCompileTime = Eigen::Dynamic, ValuesAtCompileTime = Eigen::Dynamic };
    using InputType = Eigen::VectorXd;
    using ValueType = Eigen::VectorXd;
    using JacobianType = Eigen::MatrixXd;

    TTmercResiduals(const std::string& ellipsoid, const std::vector<TTmercPoint>& points)
        : ellipsoid_(ellipsoid), points_(&points), cache_(std::make_shared<TCache>()) {}
    int inputs() const { return 4; }
    int values() const { return 2 * static_cast<int>(points_->size()); }

    // Row 2i is point i's easting and row 2i+1 its northing. For example, with x = (39, 1.0001,
    // 500000, 0) and a point projecting to (10000, 5000000), the predicted easting is 500000 +
    // 1.0001 * 10000 = 510001.
    int operator()(const Eigen::VectorXd& x, Eigen::VectorXd& residuals) const {
        // The cache is kept only while the meridian is exactly equal, so any change of x(0),
        // including a difference step, builds a new projection.
        if (!cache_->projection || cache_->meridian != x(0)) {
            cache_->projection =
                std::make_unique<TTmercProjection>(ellipsoid_, TTmercParameters{x(0), 1, 0, 0});
            cache_->meridian = x(0);
        }
        for (std::size_t i = 0; i < points_->size(); ++i) {
            const TTmercPoint& point = (*points_)[i];
            const auto plane = cache_->projection->Forward(point.lon, point.lat);
            const auto row = static_cast<Eigen::Index>(2 * i);
            residuals(row) = point.easting - (x(2) + x(1) * plane[0]);
            residuals(row + 1) = point.northing - (x(3) + x(1) * plane[1]);
        }
        // A point PROJ cannot project stops the minimisation.
        return residuals.allFinite() ? 0 : -1;
    }

  private:
    // The cache is held through a shared_ptr so that NumericalDiff's copy and this functor use one
    // projection, and a const operator() can still replace it.
    struct TCache {
        std::unique_ptr<TTmercProjection> projection;
        double meridian = 0;
    };
    std::string ellipsoid_;
    // The points are held by pointer, so the vector must outlive the functor, as it does within
    // FitTmerc and TmercJacobian.
    const std::vector<TTmercPoint>* points_;
    std::shared_ptr<TCache> cache_;
};

}  // namespace

std::string TTmercParameters::Definition() const {
    return "+proj=tmerc +lat_0=0 +lon_0=" + Number(centralMeridian) + " +k=" + Number(scale) +
           " +x_0=" + Number(falseEasting) + " +y_0=" + Number(falseNorthing);
}

struct TTmercProjection::TState {
    TPj projection;
};

TTmercProjection::TTmercProjection(const std::string& ellipsoid, const TTmercParameters& parameters)
    : state_(std::make_unique<TState>()) {
    // The pipeline turns degrees into radians before tmerc, with the ellipsoid terms appended, for
    // example "+ellps=krass". If proj_create fails, the projection stays null.
    state_->projection.reset(proj_create(
        nullptr, ("+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad +step " +
                  parameters.Definition() + " " + ellipsoid)
                     .c_str()));
}

TTmercProjection::~TTmercProjection() = default;

std::array<double, 2> TTmercProjection::Forward(double lon, double lat) const {
    // HUGE_VAL is non-finite, so the residuals' allFinite check, or the start's check in FitTmerc,
    // rejects the point.
    if (!state_->projection) return {HUGE_VAL, HUGE_VAL};
    const PJ_COORD xy = proj_trans(state_->projection.get(), PJ_FWD, proj_coord(lon, lat, 0, 0));
    return {xy.xy.x, xy.xy.y};
}

std::optional<TTmercParameters> FitTmerc(const std::string& ellipsoid,
                                         const std::vector<TTmercPoint>& points) {
    // Four unknowns need at least four equations, and each point gives two.
    if (points.size() < 2) return std::nullopt;
    // For example, points at 37 and 39 degrees start the meridian at 38.
    double meridian = 0;
    for (const TTmercPoint& point : points) meridian += point.lon;
    meridian /= static_cast<double>(points.size());
    // The false origin that puts the points' mean where the projection of scale 1 does.
    const TTmercProjection start(ellipsoid, {meridian, 1, 0, 0});
    // Each point adds its typed easting less the projected one. A point typed at 7,500,000 that
    // projects to 10,000 adds 7,490,000 before the averaging.
    double easting = 0, northing = 0;
    for (const TTmercPoint& point : points) {
        const auto plane = start.Forward(point.lon, point.lat);
        easting += point.easting - plane[0];
        northing += point.northing - plane[1];
    }
    Eigen::VectorXd x(4);
    x << meridian, 1, easting / static_cast<double>(points.size()),
        northing / static_cast<double>(points.size());
    if (!x.allFinite()) return std::nullopt;
    // Central differences: a meridian's step of a micro-degree moves the points by
    // centimetres, which forward ones would bias by the curvature.
    Eigen::NumericalDiff<TTmercResiduals, Eigen::Central> residuals(
        TTmercResiduals(ellipsoid, points));
    Eigen::LevenbergMarquardt<decltype(residuals)> minimiser(residuals);
    minimiser.parameters.ftol = minimiser.parameters.xtol = 1e-15;
    // Only improper input, a stop asked by the residuals or a non-finite result give none. A run
    // that reaches the 2000-evaluation cap still returns its last parameters.
    minimiser.parameters.maxfev = 2000;
    const auto status = minimiser.minimize(x);
    if (status == Eigen::LevenbergMarquardtSpace::ImproperInputParameters ||
        status == Eigen::LevenbergMarquardtSpace::UserAsked || !x.allFinite())
        return std::nullopt;
    return TTmercParameters{x(0), x(1), x(2), x(3)};
}

std::vector<std::array<double, 4>> TmercJacobian(const std::string& ellipsoid,
                                                 const std::vector<TTmercPoint>& points,
                                                 const TTmercParameters& parameters) {
    const Eigen::NumericalDiff<TTmercResiduals, Eigen::Central> residuals(
        TTmercResiduals(ellipsoid, points));
    Eigen::VectorXd x(4);
    x << parameters.centralMeridian, parameters.scale, parameters.falseEasting,
        parameters.falseNorthing;
    Eigen::MatrixXd jacobian(2 * static_cast<Eigen::Index>(points.size()), 4);
    // The x-steps are central, as in the fit, so these derivatives match those the minimiser used.
    residuals.df(x, jacobian);
    // The residuals are observed less projected: the projection's derivatives are theirs
    // negated.
    std::vector<std::array<double, 4>> rows(static_cast<std::size_t>(jacobian.rows()));
    for (Eigen::Index i = 0; i < jacobian.rows(); ++i)
        for (Eigen::Index j = 0; j < 4; ++j)
            rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = -jacobian(i, j);
    return rows;
}
