#include "ProjWkt.h"

#include <proj_experimental.h>

#include <cmath>

#include "ProgramData.h"

TProjContext NewProjContext() {
    TProjContext context(proj_context_create());
    if (const std::string folder = ProgramDataFolder(); !folder.empty()) {
        const char* const paths[] = {folder.c_str()};
        proj_context_set_search_paths(context.get(), 1, paths);
    }
    return context;
}

std::string NamedWkt(PJ_CONTEXT* context, const std::string& definition, const std::string& name,
                     PJ_WKT_TYPE type) {
    TPj crs(proj_create(context, (definition + " +type=crs").c_str()));
    if (!crs) return {};
    // A definition with a shift is a bound system: the name belongs to its base.
    if (proj_get_type(crs.get()) == PJ_TYPE_BOUND_CRS) {
        TPj base(proj_get_source_crs(context, crs.get()));
        TPj hub(proj_get_target_crs(context, crs.get()));
        TPj shift(proj_crs_get_coordoperation(context, crs.get()));
        TPj named(base ? proj_alter_name(context, base.get(), name.c_str()) : nullptr);
        if (!named || !hub || !shift) return {};
        crs.reset(proj_crs_create_bound_crs(context, named.get(), hub.get(), shift.get()));
    } else {
        crs.reset(proj_alter_name(context, crs.get(), name.c_str()));
    }
    const char* const options[] = {"MULTILINE=NO", nullptr};
    const char* wkt = crs ? proj_as_wkt(context, crs.get(), type, options) : nullptr;
    return wkt ? wkt : "";
}

namespace {

// Whether two systems have the same ellipsoid, to well under 0.1 mm: EPSG's PZ-90 one has
// an inverse flattening of more decimals than the standard gives.
bool SameEllipsoid(PJ_CONTEXT* context, PJ* one, PJ* other) {
    const TPj first(proj_get_ellipsoid(context, one)), second(proj_get_ellipsoid(context, other));
    double a1 = 0, a2 = 0, rf1 = 0, rf2 = 0;
    return first && second &&
           proj_ellipsoid_get_parameters(context, first.get(), &a1, nullptr, nullptr, &rf1) &&
           proj_ellipsoid_get_parameters(context, second.get(), &a2, nullptr, nullptr, &rf2) &&
           std::fabs(a1 - a2) < 1e-4 && std::fabs(rf1 - rf2) < 1e-6;
}

struct TObjectListDeleter {
    void operator()(PJ_OBJ_LIST* list) const { proj_list_destroy(list); }
};

// The EPSG system that a system without a shift is, on the geodetic system of that code:
// the geodetic system itself, or the projected one among PROJ's identifications whose
// projection is the system's.
TPj EpsgSystem(PJ_CONTEXT* context, PJ* system, int geodeticEpsg) {
    if (geodeticEpsg == 0) return nullptr;
    const std::string code = std::to_string(geodeticEpsg);
    if (proj_get_type(system) != PJ_TYPE_PROJECTED_CRS) {
        TPj geodetic(
            proj_create_from_database(context, "EPSG", code.c_str(), PJ_CATEGORY_CRS, 0, nullptr));
        return geodetic && SameEllipsoid(context, geodetic.get(), system) ? std::move(geodetic)
                                                                          : nullptr;
    }
    int* confidence = nullptr;
    const std::unique_ptr<PJ_OBJ_LIST, TObjectListDeleter> candidates(
        proj_identify(context, system, "EPSG", nullptr, &confidence));
    const TPj projection(proj_crs_get_coordoperation(context, system));
    TPj found;
    for (int i = 0; candidates && projection && i < proj_list_get_count(candidates.get()); ++i) {
        TPj candidate(proj_list_get(context, candidates.get(), i));
        const TPj geodetic(candidate ? proj_crs_get_geodetic_crs(context, candidate.get())
                                     : nullptr);
        const TPj conversion(candidate ? proj_crs_get_coordoperation(context, candidate.get())
                                       : nullptr);
        const char* geodeticCode = geodetic ? proj_get_id_code(geodetic.get(), 0) : nullptr;
        if (geodeticCode && code == geodeticCode && conversion &&
            SameEllipsoid(context, candidate.get(), system) &&
            proj_is_equivalent_to_with_ctx(context, conversion.get(), projection.get(),
                                           PJ_COMP_EQUIVALENT)) {
            found = std::move(candidate);
            break;
        }
    }
    proj_int_list_destroy(confidence);
    return found;
}

}  // namespace

std::string LayerWkt(PJ_CONTEXT* context, const std::string& definition, int geodeticEpsg,
                     const std::string& name, PJ_WKT_TYPE type) {
    TPj crs(proj_create(context, (definition + " +type=crs").c_str()));
    if (!crs) return {};
    const bool bound = proj_get_type(crs.get()) == PJ_TYPE_BOUND_CRS;
    const TPj base(bound ? proj_get_source_crs(context, crs.get()) : nullptr);
    TPj epsg = EpsgSystem(context, bound ? base.get() : crs.get(), geodeticEpsg);
    if (!epsg) return NamedWkt(context, definition, name, type);
    if (bound) {
        const TPj hub(proj_get_target_crs(context, crs.get()));
        const TPj shift(proj_crs_get_coordoperation(context, crs.get()));
        if (!hub || !shift) return {};
        epsg.reset(proj_crs_create_bound_crs(context, epsg.get(), hub.get(), shift.get()));
    }
    const char* const options[] = {"MULTILINE=NO", nullptr};
    const char* wkt = epsg ? proj_as_wkt(context, epsg.get(), type, options) : nullptr;
    std::string text = wkt ? wkt : "";
    // GDAL 3.6 takes a WKT1 system with an EPSG code at its root for EPSG's own and goes
    // to WGS 84 by EPSG's operation, not by the TOWGS84 it holds: in WKT1 the system keeps
    // EPSG's name and definition, which still make it the EPSG system, without that code,
    // the root's last node.
    const std::size_t code = text.rfind(",AUTHORITY[");
    if (bound && type == PJ_WKT1_GDAL && code != std::string::npos &&
        text.find(']', code) + 2 == text.size())
        text.erase(code, text.size() - 1 - code);
    return text;
}
