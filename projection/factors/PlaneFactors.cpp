#include "PlaneFactors.h"

#include <proj.h>

#include <cmath>
#include <memory>

namespace {

struct TProjDeleter {
    void operator()(PJ_CONTEXT* context) const { proj_context_destroy(context); }
    void operator()(PJ* object) const { proj_destroy(object); }
};

}  // namespace

// A projection definition needs no database: a context of its own reads no file.
bool MeridianConvergence(const std::string& planeDef, double lon, double lat, double& degrees) {
    const std::unique_ptr<PJ_CONTEXT, TProjDeleter> context(proj_context_create());
    if (!context) return false;
    proj_log_level(context.get(), PJ_LOG_NONE);
    const std::unique_ptr<PJ, TProjDeleter> projection(
        proj_create(context.get(), planeDef.c_str()));
    if (!projection) return false;
    const PJ_FACTORS factors =
        proj_factors(projection.get(), proj_coord(proj_torad(lon), proj_torad(lat), 0, 0));
    if (proj_errno(projection.get()) != 0 || !std::isfinite(factors.meridian_convergence))
        return false;
    degrees = proj_todeg(factors.meridian_convergence);
    return true;
}
