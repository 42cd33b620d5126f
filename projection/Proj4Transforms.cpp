// Point transforms through the loaded classic library: two projection objects per
// call, one point in radians or metres, and the degree conversions at extended precision.
#include <cmath>
#include <cstdio>
#include <limits>

#include "Proj4.h"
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

// A projection object of the loaded library, freed when the holder goes.
class ProjectionObject {
public:
    explicit ProjectionObject(const std::string& definition)
        : object_(Entry<pj_init_plus_fn>(pjInitPlus)(definition.c_str())) {}
    ~ProjectionObject() {
        if (object_) Entry<pj_free_fn>(pjFree)(object_);
    }
    ProjectionObject(const ProjectionObject&) = delete;
    ProjectionObject& operator=(const ProjectionObject&) = delete;
    projPJ get() const { return object_; }

private:
    projPJ object_;
};

// The library's own text for a failure, as one line on standard error.
void WriteDebugOutput(const char* text) {
    std::fprintf(stderr, "%s\n", text ? text : "");
    std::fflush(stderr);
}

// Carries x, y from srcDef to dstDef in place; true when the library did.
bool RunTransform(const std::string& srcDef, const std::string& dstDef, double& x, double& y) {
    if (!LoadProjLibrary(ProjLibFileName, true)) return false;
    ProjectionObject source(srcDef);
    if (!source.get()) return false;
    ProjectionObject destination(dstDef);
    if (!destination.get()) return false;
    double px = x, py = y, pz = 0;
    int code = Entry<pj_transform_fn>(pjTransform)(source.get(), destination.get(), 1, 0, &px,
                                                   &py, &pz);
    if (code != 0) {
        WriteDebugOutput(Entry<pj_strerrno_fn>(pjStrerrno)(code));
        return false;
    }
    // A point that is no number is no result, whatever code came with it.
    if (!std::isfinite(px) || !std::isfinite(py)) return false;
    x = px;
    y = py;
    return true;
}

}  // namespace

bool TransformGeodetic(const std::string& srcDef, const std::string& dstDef, double& lon,
                       double& lat) {
    double x = DegToRad(lon), y = DegToRad(lat);
    if (!RunTransform(srcDef, dstDef, x, y)) return false;
    lon = RadToDeg(x);
    lat = RadToDeg(y);
    return true;
}

bool GeodeticToProjected(const std::string& srcDef, const std::string& dstDef, double lon,
                         double lat, double& x, double& y) {
    double px = DegToRad(lon), py = DegToRad(lat);
    if (!RunTransform(srcDef, dstDef, px, py)) return false;
    x = px;
    y = py;
    return true;
}

bool ProjectedToGeodetic(const std::string& srcDef, const std::string& dstDef, double x,
                         double y, double& lon, double& lat) {
    if (!RunTransform(srcDef, dstDef, x, y)) return false;
    lon = RadToDeg(x);
    lat = RadToDeg(y);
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
