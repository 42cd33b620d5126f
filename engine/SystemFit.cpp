#include "SystemFit.h"

#include <proj.h>

#include <Eigen/Dense>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>

#include "ProjWkt.h"

namespace {

constexpr double kArcSecondsPerRadian = 180 * 3600 / std::numbers::pi;
// Points closer than this in both systems are one point; a set whose spread across its
// line is below it lies on that line.
constexpr double kCoincidence = 1e-3, kLineSpread = 1e-2;
constexpr double kMetresPerDegree = 111320;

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
// about which they hold.
struct TSolution {
    Eigen::VectorXd unknowns;
    Eigen::Vector3d centre;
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
    solution.projection = std::make_shared<const TTmercProjection>(ellipsoid, *solution.tmerc);
    solution.centre.setZero();
    for (const TTmercPoint& point : used) {
        const auto plane = solution.projection->Forward(point.lon, point.lat);
        solution.squares +=
            std::pow(point.easting - plane[0], 2) + std::pow(point.northing - plane[1], 2);
    }
    solution.freedom = 2 * static_cast<int>(used.size()) - FitUnknowns(TFitModel::Tmerc);
    if (!std::isfinite(solution.squares)) return std::nullopt;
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
    solution.squares = (a * solution.unknowns - y).squaredNorm();
    solution.freedom = count * dims - unknowns;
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
    for (std::size_t i = 0; i < used.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if ((Known(*used[i]) - Known(*used[j])).norm() < known ||
                (Local(*used[i]) - Local(*used[j])).norm() < kCoincidence)
                return "points " + Named(*used[j]) + " and " + Named(*used[i]) + " coincide";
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

TPlaneKey KeyOf(TFitModel model, const TSolution& solution) {
    const Eigen::VectorXd& x = solution.unknowns;
    TPlaneKey key;
    key.model = model == TFitModel::Affine ? TKeyModel::Affine : TKeyModel::Similarity;
    key.origin = {solution.centre.x(), solution.centre.y()};
    key.localOrigin = {x(0), x(1)};
    if (model == TFitModel::Affine)
        key.matrix = {x(2), x(3), x(4), x(5)};
    else
        key.matrix = {x(2), -x(3), x(3), x(2)};
    return key;
}

// The seven parameters of the solution, rotations coordinate-frame as Systems.h keeps them.
TSevenParameters ShiftOf(const TSolution& solution) {
    const Eigen::VectorXd& x = solution.unknowns;
    const double u = x(3);
    const Eigen::Vector3d omega = x.segment<3>(4) / u;
    const Eigen::Vector3d t =
        x.head<3>() - u * solution.centre - x.segment<3>(4).cross(solution.centre);
    return {t.x(),
            t.y(),
            t.z(),
            -omega.x() * kArcSecondsPerRadian,
            -omega.y() * kArcSecondsPerRadian,
            -omega.z() * kArcSecondsPerRadian,
            (u - 1) * 1e6};
}

void LeaveOut(TFitModel model, const std::vector<TCommonPoint>& points, std::vector<bool> use,
              std::size_t index, const std::string& ellipsoid, TFitResidual& residual) {
    use[index] = false;
    if (Degenerate(model, points, use)) return;
    const std::optional<TSolution> without = Solve(model, points, use, ellipsoid);
    if (!without) return;
    residual.leftOut = Residual(model, *without, points[index]);
    residual.leftOutLength = std::hypot((*residual.leftOut)[0], (*residual.leftOut)[1]);
    const std::optional<double> error = StandardError(*without);
    if (!error) return;
    // The standard error of a point: of each coordinate, times the root of their count;
    // no smaller than 0.1 mm, below which exact points differ by their rounding only.
    residual.leftOutError = std::max(*error, 1e-4) * std::sqrt(Dimensions(model));
    residual.marked = Norm(*residual.leftOut) > 3 * *residual.leftOutError;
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
    TFitResult result;
    result.model = model;
    if (model == TFitModel::Helmert7)
        result.shift = ShiftOf(*solution);
    else if (model == TFitModel::Tmerc)
        result.projection = *solution->tmerc;
    else
        result.key = KeyOf(model, *solution);
    result.freedom = solution->freedom;
    result.standardError = StandardError(*solution);
    double squares = 0, largest = -1;
    for (std::size_t i = 0; i < points.size(); ++i) {
        TFitResidual& residual = result.residuals.emplace_back();
        residual.residual = Residual(model, *solution, points[i]);
        residual.length = std::hypot(residual.residual[0], residual.residual[1]);
        if (points[i].excluded) {
            residual.leftOut = residual.residual;
            residual.leftOutLength = residual.length;
            continue;
        }
        ++result.used;
        squares += Norm(residual.residual) * Norm(residual.residual);
        if (Norm(residual.residual) > largest)
            largest = Norm(residual.residual), result.largest = i;
        LeaveOut(model, points, use, i, ellipsoid, residual);
    }
    result.rms = std::sqrt(squares / result.used);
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
