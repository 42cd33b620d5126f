#include "SystemFit.h"

#include <proj.h>

#include <Eigen/Dense>
#include <algorithm>
#include <boost/math/distributions/fisher_f.hpp>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <numeric>

#include "ProjWkt.h"

namespace {

constexpr double kArcSecondsPerRadian = 180 * 3600 / std::numbers::pi;
// Points closer than this in both systems are one point; a set whose spread across its
// line is below it lies on that line.
constexpr double kCoincidence = 1e-3, kLineSpread = 1e-2;
constexpr double kMetresPerDegree = 111320;
// A left-out residual's weight (an eigenvalue of I less the point's block of the hat
// matrix) below which the point alone fixes its fitted values: the others give no fit.
constexpr double kLeverageFloor = 1e-9;
// The standard error of a coordinate that the blunder test takes at least: below 0.1 mm
// the coordinates of exact points differ by their rounding only.
constexpr double kRoundingError = 1e-4;

int Dimensions(TFitModel model) { return model == TFitModel::Helmert7 ? 3 : 2; }

// The rows of one point in the design matrix, about the centre of the known points.
void DesignRows(TFitModel model, const Eigen::Vector3d& d, Eigen::MatrixXd& a, Eigen::Index row) {
    if (model == TFitModel::Similarity) {
        a.row(row) << 1, 0, d.x(), -d.y();
        a.row(row + 1) << 0, 1, d.y(), d.x();
    } else if (model == TFitModel::Affine) {
        a.row(row) << 1, 0, d.x(), d.y(), 0, 0;
        a.row(row + 1) << 0, 1, 0, 0, d.x(), d.y();
    } else {
        // x' = t + u x + v × x: linear in t, u and v, the scale 1 + s being u and the
        // rotations v / u.
        a.row(row) << 1, 0, 0, d.x(), 0, d.z(), -d.y();
        a.row(row + 1) << 0, 1, 0, d.y(), -d.z(), 0, d.x();
        a.row(row + 2) << 0, 0, 1, d.z(), d.y(), -d.x(), 0;
    }
}

// A least-squares solution over the points of the mask: the unknowns and the centre
// about which they hold (tmerc's unknowns: the central meridian in degrees, the scale and
// the false easting and northing), and the least squares linearised at the solution: the
// design's rows (the Jacobian for tmerc) and the residuals, observed less fitted, of the
// used points in their order, as many rows a point as the model's dimensions.
struct TSolution {
    Eigen::VectorXd unknowns;
    Eigen::Vector3d centre;
    Eigen::MatrixXd design;
    Eigen::VectorXd errors;
    double squares = 0;
    int freedom = 0;
    std::optional<TTmercParameters> tmerc;
    std::shared_ptr<const TTmercProjection> projection;  // of tmerc
};

Eigen::Vector3d Known(const TCommonPoint& point) {
    return {point.known[0], point.known[1], point.known[2]};
}
Eigen::Vector3d Local(const TCommonPoint& point) {
    return {point.local[0], point.local[1], point.local[2]};
}

// The model's value of a known point.
Eigen::Vector3d Predict(TFitModel model, const TSolution& solution, const Eigen::Vector3d& known) {
    if (model == TFitModel::Tmerc) {
        const auto plane = solution.projection->Forward(known.x(), known.y());
        return {plane[0], plane[1], 0};
    }
    const int dims = Dimensions(model);
    Eigen::MatrixXd a(dims, FitUnknowns(model));
    DesignRows(model, known - solution.centre, a, 0);
    Eigen::Vector3d value = Eigen::Vector3d::Zero();
    value.head(dims) = a * solution.unknowns;
    return value;
}

// The plane models map the known plane to the local one; helmert7 the local geocentric
// coordinates to the known ones: the design is made of the side that is mapped.
Eigen::Vector3d Source(TFitModel model, const TCommonPoint& point) {
    return model == TFitModel::Helmert7 ? Local(point) : Known(point);
}
Eigen::Vector3d Target(TFitModel model, const TCommonPoint& point) {
    return model == TFitModel::Helmert7 ? Known(point) : Local(point);
}

std::optional<TSolution> SolveTmerc(const std::vector<TCommonPoint>& points,
                                    const std::vector<bool>& use, const std::string& ellipsoid) {
    std::vector<TTmercPoint> used;
    for (std::size_t i = 0; i < points.size(); ++i)
        if (use[i])
            used.push_back(
                {points[i].known[0], points[i].known[1], points[i].local[0], points[i].local[1]});
    TSolution solution;
    solution.tmerc = FitTmerc(ellipsoid, used);
    if (!solution.tmerc) return std::nullopt;
    const TTmercParameters& p = *solution.tmerc;
    solution.projection = std::make_shared<const TTmercProjection>(ellipsoid, p);
    solution.centre.setZero();
    solution.unknowns =
        Eigen::Vector4d(p.centralMeridian, p.scale, p.falseEasting, p.falseNorthing);
    solution.errors.resize(2 * static_cast<Eigen::Index>(used.size()));
    for (std::size_t i = 0; i < used.size(); ++i) {
        const auto plane = solution.projection->Forward(used[i].lon, used[i].lat);
        solution.errors.segment<2>(2 * static_cast<Eigen::Index>(i)) << used[i].easting - plane[0],
            used[i].northing - plane[1];
    }
    solution.squares = solution.errors.squaredNorm();
    solution.freedom = 2 * static_cast<int>(used.size()) - FitUnknowns(TFitModel::Tmerc);
    if (!std::isfinite(solution.squares)) return std::nullopt;
    const std::vector<std::array<double, 4>> jacobian = TmercJacobian(ellipsoid, used, p);
    solution.design.resize(static_cast<Eigen::Index>(jacobian.size()), 4);
    for (std::size_t i = 0; i < jacobian.size(); ++i)
        solution.design.row(static_cast<Eigen::Index>(i)) =
            Eigen::Map<const Eigen::RowVector4d>(jacobian[i].data());
    if (!solution.design.allFinite()) return std::nullopt;
    return solution;
}

std::optional<TSolution> Solve(TFitModel model, const std::vector<TCommonPoint>& points,
                               const std::vector<bool>& use, const std::string& ellipsoid) {
    if (model == TFitModel::Tmerc) return SolveTmerc(points, use, ellipsoid);
    const int dims = Dimensions(model), unknowns = FitUnknowns(model);
    TSolution solution;
    solution.centre.setZero();
    int count = 0;
    for (std::size_t i = 0; i < points.size(); ++i)
        if (use[i]) solution.centre += Source(model, points[i]), ++count;
    if (count * dims < unknowns) return std::nullopt;
    solution.centre /= count;
    Eigen::MatrixXd a(count * dims, unknowns);
    Eigen::VectorXd y(count * dims);
    Eigen::Index row = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!use[i]) continue;
        DesignRows(model, Source(model, points[i]) - solution.centre, a, row);
        y.segment(row, dims) = Target(model, points[i]).head(dims);
        row += dims;
    }
    const Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(a);
    if (qr.rank() < unknowns) return std::nullopt;
    solution.unknowns = qr.solve(y);
    solution.errors = y - a * solution.unknowns;
    solution.squares = solution.errors.squaredNorm();
    solution.freedom = count * dims - unknowns;
    solution.design = std::move(a);
    return solution;
}

// Residuals east, north and up at a geocentric point.
Eigen::Vector3d Topocentric(const Eigen::Vector3d& at, const Eigen::Vector3d& d) {
    const double lon = std::atan2(at.y(), at.x());
    const double lat = std::atan2(at.z(), std::hypot(at.x(), at.y()) * (1 - 0.00669438));
    const double sl = std::sin(lon), cl = std::cos(lon), sp = std::sin(lat), cp = std::cos(lat);
    return {-sl * d.x() + cl * d.y(), -sp * cl * d.x() - sp * sl * d.y() + cp * d.z(),
            cp * cl * d.x() + cp * sl * d.y() + sp * d.z()};
}

std::array<double, 3> Residual(TFitModel model, const TSolution& solution,
                               const TCommonPoint& point) {
    Eigen::Vector3d d = Target(model, point) - Predict(model, solution, Source(model, point));
    if (model == TFitModel::Helmert7)
        d = Topocentric(Known(point), d);
    else
        d.z() = 0;
    return {d.x(), d.y(), d.z()};
}

double Norm(const std::array<double, 3>& v) {
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

std::optional<double> StandardError(const TSolution& solution) {
    if (solution.freedom <= 0) return std::nullopt;
    return std::sqrt(solution.squares / solution.freedom);
}

std::string Named(const TCommonPoint& point) {
    return point.line ? point.name + " (line " + std::to_string(point.line) + ")" : point.name;
}

// Of the used points that coincide on one side (known or local) within the tolerance,
// the pair that comes first by its later point, then by its earlier one: (later, earlier).
// The points are compared along their sorted first coordinates, near neighbours only.
using TPointPair = std::pair<std::size_t, std::size_t>;
std::optional<TPointPair> Coincident(const std::vector<const TCommonPoint*>& used, bool known,
                                     double tolerance) {
    const auto at = [&](std::size_t i) { return known ? Known(*used[i]) : Local(*used[i]); };
    // A coordinate that is no number sorts last and coincides with nothing.
    const auto first = [&](std::size_t i) {
        const double x = at(i).x();
        return std::isnan(x) ? HUGE_VAL : x;
    };
    std::vector<std::size_t> order(used.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return first(a) < first(b); });
    std::optional<TPointPair> found;
    for (std::size_t a = 0; a < order.size(); ++a)
        for (std::size_t b = a + 1;
             b < order.size() && first(order[b]) - first(order[a]) < tolerance; ++b)
            if ((at(order[a]) - at(order[b])).norm() < tolerance) {
                const TPointPair pair{std::max(order[a], order[b]), std::min(order[a], order[b])};
                if (!found || pair < *found) found = pair;
            }
    return found;
}

// Why the used points give no fit of the model, or nothing.
std::optional<std::string> Degenerate(TFitModel model, const std::vector<TCommonPoint>& points,
                                      const std::vector<bool>& use) {
    std::vector<const TCommonPoint*> used;
    for (std::size_t i = 0; i < points.size(); ++i)
        if (use[i]) used.push_back(&points[i]);
    const int need = (FitUnknowns(model) + Dimensions(model) - 1) / Dimensions(model);
    if (static_cast<int>(used.size()) < need)
        return std::string(FitModelWord(model)) + " needs at least " + std::to_string(need) +
               " points, " + std::to_string(used.size()) + " given";
    // A transverse Mercator's known points are degrees.
    const double known = model == TFitModel::Tmerc ? kCoincidence / kMetresPerDegree : kCoincidence;
    std::optional<TPointPair> pair = Coincident(used, true, known);
    if (const auto local = Coincident(used, false, kCoincidence);
        local && (!pair || *local < *pair))
        pair = local;
    if (pair)
        return "points " + Named(*used[pair->second]) + " and " + Named(*used[pair->first]) +
               " coincide";
    if (model == TFitModel::Tmerc) return std::nullopt;
    Eigen::MatrixXd spread(used.size(), Dimensions(model));
    Eigen::Vector3d centre = Eigen::Vector3d::Zero();
    for (const TCommonPoint* point : used) centre += Known(*point);
    centre /= static_cast<double>(used.size());
    for (std::size_t i = 0; i < used.size(); ++i)
        spread.row(i) = (Known(*used[i]) - centre).head(Dimensions(model)).transpose();
    const Eigen::VectorXd singular = Eigen::JacobiSVD<Eigen::MatrixXd>(spread).singularValues();
    const double across = singular(1) / std::sqrt(static_cast<double>(used.size()));
    if (model != TFitModel::Similarity &&
        (across < kLineSpread || singular(1) < 1e-7 * singular(0)))
        return "the points lie on a line: " + std::string(FitModelWord(model)) +
               " needs points spread across it";
    bool same = true;
    for (const TCommonPoint* point : used)
        same = same && (Known(*point) - Local(*point)).norm() < kCoincidence;
    if (same) return "the local and the known coordinates are the same: the two systems are one";
    return std::nullopt;
}

TPlaneKey KeyOf(TFitModel model, const Eigen::VectorXd& x, const Eigen::Vector3d& centre) {
    TPlaneKey key;
    key.model = model == TFitModel::Affine ? TKeyModel::Affine : TKeyModel::Similarity;
    key.origin = {centre.x(), centre.y()};
    key.localOrigin = {x(0), x(1)};
    if (model == TFitModel::Affine)
        key.matrix = {x(2), x(3), x(4), x(5)};
    else
        key.matrix = {x(2), -x(3), x(3), x(2)};
    return key;
}

// The seven parameters of the unknowns, rotations coordinate-frame as Systems.h keeps them.
TSevenParameters ShiftOf(const Eigen::VectorXd& x, const Eigen::Vector3d& centre) {
    const double u = x(3);
    const Eigen::Vector3d omega = x.segment<3>(4) / u;
    const Eigen::Vector3d t = x.head<3>() - u * centre - x.segment<3>(4).cross(centre);
    return {t.x(),
            t.y(),
            t.z(),
            -omega.x() * kArcSecondsPerRadian,
            -omega.y() * kArcSecondsPerRadian,
            -omega.z() * kArcSecondsPerRadian,
            (u - 1) * 1e6};
}

// The parameters the report gives of the unknowns: first as many as there are unknowns,
// which determine them, then for an affine key its scale and rotation, which follow from
// its matrix.
std::vector<TFitParameter> ParametersOf(TFitModel model, const Eigen::VectorXd& x,
                                        const Eigen::Vector3d& centre) {
    if (model == TFitModel::Tmerc)
        return {{"central meridian", "degrees", x(0)},
                {"scale", "ppm", (x(1) - 1) * 1e6},
                {"false easting", "m", x(2)},
                {"false northing", "m", x(3)}};
    if (model == TFitModel::Helmert7) {
        const TSevenParameters p = ShiftOf(x, centre);
        return {{"translation x", "m", p[0]},
                {"translation y", "m", p[1]},
                {"translation z", "m", p[2]},
                {"rotation x", "arc-seconds", p[3]},
                {"rotation y", "arc-seconds", p[4]},
                {"rotation z", "arc-seconds", p[5]},
                {"scale", "ppm", p[6]}};
    }
    const TPlaneKey key = KeyOf(model, x, centre);
    std::vector<TFitParameter> parameters = {{"local origin easting", "m", key.localOrigin[0]},
                                             {"local origin northing", "m", key.localOrigin[1]}};
    if (model == TFitModel::Affine)
        for (std::size_t i = 0; i < 4; ++i)
            parameters.push_back({"matrix " + std::to_string(i + 1), "", key.matrix[i]});
    parameters.push_back({"scale", "ppm", (key.Scale() - 1) * 1e6});
    parameters.push_back({"rotation", "arc-seconds", key.Rotation() * kArcSecondsPerRadian});
    return parameters;
}

// The least squares linearised at a solution: the thin Q of its design's QR, whose rows'
// products are the hat matrix, and the unknowns' cofactors (AᵀA)⁻¹, both from the design
// with its columns scaled to unit length (which leaves the hat matrix as it is and keeps
// a scale's column of millions beside a false origin's of ones well conditioned). For the
// plane keys and helmert7 the model is linear and this is exact; for tmerc the design is
// the Jacobian at the solution, so that the left-out residuals and the standard errors
// are those of the fit linearised there, as a point's leaving moves the solution by far
// less than the projection bends over it.
struct TLinearised {
    Eigen::MatrixXd q;
    Eigen::MatrixXd cofactor;
};

std::optional<TLinearised> Linearise(const Eigen::MatrixXd& design) {
    const Eigen::Index rows = design.rows(), columns = design.cols();
    const Eigen::VectorXd norms = design.colwise().norm().transpose();
    if (rows < columns || !(norms.array() > 0).all()) return std::nullopt;
    const auto inverseNorms = norms.cwiseInverse().asDiagonal();
    const Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(design * inverseNorms);
    if (qr.rank() < columns) return std::nullopt;
    TLinearised linearised;
    linearised.q = qr.householderQ() * Eigen::MatrixXd::Identity(rows, columns);
    const Eigen::MatrixXd inverseR = qr.matrixR()
                                         .topLeftCorner(columns, columns)
                                         .triangularView<Eigen::Upper>()
                                         .solve(Eigen::MatrixXd::Identity(columns, columns));
    const Eigen::MatrixXd scaled =
        qr.colsPermutation() * (inverseR * inverseR.transpose()) * qr.colsPermutation().transpose();
    linearised.cofactor = inverseNorms * scaled * inverseNorms;
    return linearised;
}

// A used point's left-out residual, its standard error and the blunder test's statistic,
// from the full fit alone. Leaving the point's rows r out of a least squares of residuals
// e and hat matrix H gives the residual (I - H_rr)⁻¹ e_r and the sum of squares less
// e_rᵀ (I - H_rr)⁻¹ e_r over two or three degrees of freedom less; that residual's
// covariance is σ² (I - H_rr)⁻¹, the point's own noise and the fit's without it, and is
// independent of the others' sum of squares. So e_rᵀ (I - H_rr)⁻¹ e_r / (dims s²), with s
// from the fit without the point, is F(dims, freedom - dims) for a good point.
void LeaveOut(TFitModel model, const TSolution& solution, const TLinearised& linearised,
              Eigen::Index row, const TCommonPoint& point, TFitResidual& residual) {
    const int dims = Dimensions(model);
    const Eigen::MatrixXd rows = linearised.q.middleRows(row, dims);
    const Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> kept(
        Eigen::MatrixXd::Identity(dims, dims) - rows * rows.transpose());
    if (kept.eigenvalues().minCoeff() < kLeverageFloor) return;
    const Eigen::MatrixXd inverse = kept.eigenvectors() *
                                    kept.eigenvalues().cwiseInverse().asDiagonal() *
                                    kept.eigenvectors().transpose();
    const Eigen::VectorXd e = solution.errors.segment(row, dims);
    Eigen::Vector3d left = Eigen::Vector3d::Zero();
    left.head(dims) = inverse * e;
    if (model == TFitModel::Helmert7) left = Topocentric(Known(point), left);
    residual.leftOut = {left.x(), left.y(), left.z()};
    residual.leftOutLength = std::hypot(left.x(), left.y());
    const int freedom = solution.freedom - dims;
    if (freedom <= 0) return;
    const double weighted = e.dot(inverse * e);
    const double error =
        std::max(std::sqrt(std::max(solution.squares - weighted, 0.0) / freedom), kRoundingError);
    residual.leftOutError = error * std::sqrt(inverse.trace());
    residual.test = weighted / (dims * error * error);
}

// Of the parameters that determine the rest (the first as many as the unknowns), the one
// most correlated with all the others, where above kStrongCorrelation: from their
// correlation matrix R, a parameter's multiple correlation is sqrt(1 - 1 / (R⁻¹)_ii).
std::optional<TFitCorrelation> MostCorrelated(const Eigen::MatrixXd& cofactor,
                                              const std::vector<TFitParameter>& parameters) {
    const Eigen::VectorXd deviations = cofactor.diagonal().cwiseMax(0).cwiseSqrt();
    if (!(deviations.array() > 0).all()) return std::nullopt;
    const auto scale = deviations.cwiseInverse().asDiagonal();
    const Eigen::MatrixXd inverse = (scale * cofactor * scale).inverse();
    std::optional<TFitCorrelation> most;
    for (Eigen::Index i = 0; i < cofactor.rows(); ++i) {
        const double correlation = std::sqrt(std::max(1 - 1 / inverse(i, i), 0.0));
        if (correlation > kStrongCorrelation && (!most || correlation > most->correlation))
            most = TFitCorrelation{parameters[static_cast<std::size_t>(i)].name, correlation};
    }
    return most;
}

// The parameters' standard errors, the unknowns' cofactors carried to them through their
// derivatives (central differences: the parameters are linear in the unknowns but for a
// shift's rotations and an affine key's scale and rotation), and the most correlated.
void AddParameters(TFitModel model, const TSolution& solution, const TLinearised& linearised,
                   TFitResult& result) {
    const Eigen::VectorXd& x = solution.unknowns;
    result.parameters = ParametersOf(model, x, solution.centre);
    const auto count = static_cast<Eigen::Index>(result.parameters.size());
    Eigen::MatrixXd derivatives(count, x.size());
    for (Eigen::Index j = 0; j < x.size(); ++j) {
        const double step = 1e-7 * std::max(std::abs(x(j)), 1.0);
        Eigen::VectorXd up = x, down = x;
        up(j) += step;
        down(j) -= step;
        const auto upper = ParametersOf(model, up, solution.centre);
        const auto lower = ParametersOf(model, down, solution.centre);
        for (Eigen::Index i = 0; i < count; ++i)
            derivatives(i, j) = (upper[i].value - lower[i].value) / (2 * step);
    }
    const Eigen::MatrixXd cofactor = derivatives * linearised.cofactor * derivatives.transpose();
    for (Eigen::Index i = 0; i < count; ++i)
        result.parameters[i].error =
            result.standardError.value_or(0) * std::sqrt(std::max(cofactor(i, i), 0.0));
    result.correlated =
        MostCorrelated(cofactor.topLeftCorner(x.size(), x.size()), result.parameters);
}

// The blunder test over the used points: each at kBlunderLevel / used, so that a fit of
// good points marks any of them with at most kBlunderLevel's chance.
void MarkBlunders(TFitModel model, TFitResult& result) {
    result.testDimensions = Dimensions(model);
    result.testFreedom = result.freedom - result.testDimensions;
    if (result.testFreedom <= 0 || result.used == 0) return;
    const boost::math::fisher_f_distribution<double> f(result.testDimensions, result.testFreedom);
    result.critical =
        boost::math::quantile(boost::math::complement(f, kBlunderLevel / result.used));
    for (TFitResidual& residual : result.residuals)
        residual.marked = residual.test && *residual.test > *result.critical;
}

}  // namespace

std::string_view FitModelWord(TFitModel model) {
    switch (model) {
        case TFitModel::Similarity:
            return "similarity";
        case TFitModel::Affine:
            return "affine";
        case TFitModel::Helmert7:
            return "helmert7";
        case TFitModel::Tmerc:
            return "tmerc";
    }
    return {};
}

std::optional<TFitModel> FitModelFromWord(std::string_view word) {
    for (TFitModel model :
         {TFitModel::Similarity, TFitModel::Affine, TFitModel::Helmert7, TFitModel::Tmerc})
        if (FitModelWord(model) == word) return model;
    return std::nullopt;
}

int FitUnknowns(TFitModel model) {
    switch (model) {
        case TFitModel::Affine:
            return 6;
        case TFitModel::Helmert7:
            return 7;
        default:
            return 4;
    }
}

std::variant<TFitResult, std::string> FitSystem(TFitModel model,
                                                const std::vector<TCommonPoint>& points,
                                                const std::string& ellipsoid) {
    std::map<std::string, const TCommonPoint*> names;
    for (const TCommonPoint& point : points) {
        const auto [earlier, fresh] = names.emplace(point.name, &point);
        if (!fresh)
            return "point " + point.name + " is given twice (" + Named(*earlier->second) +
                   " and line " + std::to_string(point.line) + ")";
    }
    std::vector<bool> use(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) use[i] = !points[i].excluded;
    if (const auto reason = Degenerate(model, points, use)) return *reason;
    const std::optional<TSolution> solution = Solve(model, points, use, ellipsoid);
    if (!solution) return "the points give no single " + std::string(FitModelWord(model));
    const std::optional<TLinearised> linearised = Linearise(solution->design);
    if (!linearised) return "the points give no single " + std::string(FitModelWord(model));
    TFitResult result;
    result.model = model;
    if (model == TFitModel::Helmert7)
        result.shift = ShiftOf(solution->unknowns, solution->centre);
    else if (model == TFitModel::Tmerc)
        result.projection = *solution->tmerc;
    else
        result.key = KeyOf(model, solution->unknowns, solution->centre);
    result.freedom = solution->freedom;
    result.standardError = StandardError(*solution);
    double squares = 0, largest = -1;
    result.residuals.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        TFitResidual& residual = result.residuals.emplace_back();
        residual.residual = Residual(model, *solution, points[i]);
        residual.length = std::hypot(residual.residual[0], residual.residual[1]);
        if (points[i].excluded) {
            residual.leftOut = residual.residual;
            residual.leftOutLength = residual.length;
            continue;
        }
        LeaveOut(model, *solution, *linearised, result.used * Dimensions(model), points[i],
                 residual);
        ++result.used;
        squares += Norm(residual.residual) * Norm(residual.residual);
        if (Norm(residual.residual) > largest)
            largest = Norm(residual.residual), result.largest = i;
    }
    result.rms = std::sqrt(squares / result.used);
    AddParameters(model, *solution, *linearised, result);
    MarkBlunders(model, result);
    return result;
}

std::array<double, 3> GeocentricOf(const std::string& ellipsoid, double lat, double lon,
                                   double height) {
    const TPj cart(proj_create(nullptr, ("+proj=cart " + ellipsoid).c_str()));
    if (!cart) return {HUGE_VAL, HUGE_VAL, HUGE_VAL};
    const PJ_COORD xyz =
        proj_trans(cart.get(), PJ_FWD, proj_coord(proj_torad(lon), proj_torad(lat), height, 0));
    return {xyz.xyz.x, xyz.xyz.y, xyz.xyz.z};
}
