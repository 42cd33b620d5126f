// The engine's few calls of PROJ's own API, beside the classic library that converts:
// holders of its handles, and the WKT of a definition under a name of ours.
#pragma once

#include <proj.h>

#include <memory>
#include <string>

struct TProjDeleter {
    void operator()(PJ* object) const { proj_destroy(object); }
    void operator()(PJ_CONTEXT* context) const { proj_context_destroy(context); }
};
using TPj = std::unique_ptr<PJ, TProjDeleter>;
using TProjContext = std::unique_ptr<PJ_CONTEXT, TProjDeleter>;

// A context of the engine's own that finds PROJ's database where the programs keep it (on
// Windows beside them, where PROJ itself would not look).
TProjContext NewProjContext();

// The WKT of a PROJ definition on one line, named: a definition with a shift is a bound
// system (WKT1's TOWGS84, WKT2's BOUNDCRS) whose base gets the name. Empty when PROJ
// cannot make it.
std::string NamedWkt(PJ_CONTEXT* context, const std::string& definition, const std::string& name,
                     PJ_WKT_TYPE type);

// The WKT of a layer's coordinate system on one line: the EPSG system that the definition
// is (its shift aside) on the geodetic system of code geodeticEpsg, as PROJ's database
// identifies it, bound to the definition's shift, so that GIS programs take its points to
// that EPSG system unchanged and to WGS 84 by the shift. Where EPSG has no such system
// (zones it leaves out, southern zones, a user's systems: geodeticEpsg 0), NamedWkt's
// system under the name. In WKT1 the system's own EPSG code is left out (its base's
// stays), as GDAL would drop the shift of a system with one. Empty when PROJ cannot make
// either.
std::string LayerWkt(PJ_CONTEXT* context, const std::string& definition, int geodeticEpsg,
                     const std::string& name, PJ_WKT_TYPE type);
