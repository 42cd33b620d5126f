#include "ProjWkt.h"

#include <proj_experimental.h>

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
