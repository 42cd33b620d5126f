// Point transforms through the loaded classic library: two projection objects per
// transformation, one point in radians or metres, and the degree conversions at extended
// precision.
#include <cmath>
#include <cstdio>

#include "Proj4Internal.h"
#include "proj4classic.h"

namespace {

// Extended-precision factors; each product is rounded to double once.
constexpr long double DegToRadFactor = 0.0174532925199432958L;
constexpr long double RadToDegFactor = 57.29577951308232L;

double DegToRad(double degrees) { return static_cast<double>(degrees * DegToRadFactor); }
double RadToDeg(double radians) { return static_cast<double>(radians * RadToDegFactor); }

template <typename Function>
Function Entry(ProjEntry slot) {
    return reinterpret_cast<Function>(ProjEntryPoints[slot]);
}

// One point through a transformation made for this call; the library's text for a
// failure goes to standard error.
bool TransformWithOwnObjects(const std::string& srcDef, TCoordKind srcKind,
                             const std::string& dstDef, TCoordKind dstKind, double& x, double& y) {
    const TTransformOutcome outcome =
        TProjTransformer(srcDef, srcKind, dstDef, dstKind).Transform(x, y);
    if (outcome.Kind() == TTransformOutcome::TKind::LibraryFailed)
        WriteLibraryFailure(outcome.Reason());
    return outcome.Ok();
}

// The library's text for an error code.
std::string ErrorText(int code) {
    const char* text = Entry<pj_strerrno_fn>(PjStrerrno)(code);
    return text ? text : "";
}

}  // namespace

void WriteLibraryFailure(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
}

TProjTransformer::TProjTransformer(const std::string& srcDef, TCoordKind srcKind,
                                   const std::string& dstDef, TCoordKind dstKind)
    : srcKind_(srcKind), dstKind_(dstKind) {
    if (!LoadProjLibrary(ProjLibFileName, true)) return;
    source_ = Entry<pj_init_plus_fn>(PjInitPlus)(srcDef.c_str());
    if (source_) destination_ = Entry<pj_init_plus_fn>(PjInitPlus)(dstDef.c_str());
}

// The destination goes first, then the source.
TProjTransformer::~TProjTransformer() {
    if (destination_) Entry<pj_free_fn>(PjFree)(destination_);
    if (source_) Entry<pj_free_fn>(PjFree)(source_);
}

// A point goes in with a height of 0 and the height that comes back is dropped, as the
// classic callers did: a two-dimensional point has none.
TTransformOutcome TProjTransformer::Transform(double& x, double& y) const {
    double height = 0;
    return Transform(x, y, height);
}

TTransformOutcome TProjTransformer::Transform(double& x, double& y, double& height) const {
    if (!Ready()) return TTransformOutcome::DefinitionRefused();
    double px = srcKind_ == TCoordKind::Geodetic ? DegToRad(x) : x;
    double py = srcKind_ == TCoordKind::Geodetic ? DegToRad(y) : y;
    double pz = height;
    const int code =
        Entry<pj_transform_fn>(PjTransform)(source_, destination_, 1, 0, &px, &py, &pz);
    if (code != 0) return TTransformOutcome::LibraryFailed(ErrorText(code));
    // A point that is no number is no result, whatever code came with it.
    if (!std::isfinite(px) || !std::isfinite(py) || !std::isfinite(pz))
        return TTransformOutcome::NotANumber();
    x = dstKind_ == TCoordKind::Geodetic ? RadToDeg(px) : px;
    y = dstKind_ == TCoordKind::Geodetic ? RadToDeg(py) : py;
    height = pz;
    return TTransformOutcome::Done();
}

bool TransformGeodetic(const std::string& srcDef, const std::string& dstDef, double& lon,
                       double& lat) {
    return TransformWithOwnObjects(srcDef, TCoordKind::Geodetic, dstDef, TCoordKind::Geodetic, lon,
                                   lat);
}

bool GeodeticToProjected(const std::string& srcDef, const std::string& dstDef, double lon,
                         double lat, double& x, double& y) {
    if (!TransformWithOwnObjects(srcDef, TCoordKind::Geodetic, dstDef, TCoordKind::Projected, lon,
                                 lat))
        return false;
    x = lon;
    y = lat;
    return true;
}

bool ProjectedToGeodetic(const std::string& srcDef, const std::string& dstDef, double x, double y,
                         double& lon, double& lat) {
    if (!TransformWithOwnObjects(srcDef, TCoordKind::Projected, dstDef, TCoordKind::Geodetic, x, y))
        return false;
    lon = x;
    lat = y;
    return true;
}

bool WGS84ToSK42(double& lon, double& lat) {
    return TransformGeodetic(std::string(ProjDefWGS84), std::string(ProjDefSK42), lon, lat);
}

bool SK42ToWGS84(double& lon, double& lat) {
    return TransformGeodetic(std::string(ProjDefSK42), std::string(ProjDefWGS84), lon, lat);
}

bool SK42ToGK(double lon, double lat, double& x, double& y) {
    return GeodeticToProjected(std::string(ProjDefSK42), GetGKProjDef(lon, lat), lon, lat, x, y);
}

bool GKToSK42(int32_t zone, bool north, double x, double y, double& lon, double& lat) {
    return ProjectedToGeodetic(MakeGKProjDef(zone, north), std::string(ProjDefSK42), x, y, lon,
                               lat);
}
