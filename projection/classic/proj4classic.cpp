// The classic interface over proj.h. Objects are bound early, as PROJ 4 did: each
// definition becomes one PROJ operation for its projection, and the datum shift between
// two objects is a geocentric pipeline built from their own datum terms. PROJ's
// operation search (proj_create_crs_to_crs) is never asked; it costs milliseconds per
// pair where explicit objects cost tens of microseconds.
#include "proj4classic.h"

#include <proj.h>

#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "DataFolder.h"

namespace {

// Classic error codes used here.
constexpr int kCoordinateOutOfLimits = -14;  // "latitude or longitude exceeded limits"
constexpr int kToleranceCondition = -20;
constexpr int kPointOutsideGrids = -48;

// The error texts of PROJ 4.8, code -1 first.
constexpr const char* kClassicTexts[] = {
    "no arguments in initialization list",
    "no options found in 'init' file",
    "no colon in init= string",
    "projection not named",
    "unknown projection id",
    "effective eccentricity = 1.",
    "unknown unit conversion id",
    "invalid boolean param argument",
    "unknown elliptical parameter name",
    "reciprocal flattening (1/f) = 0",
    "|radius reference latitude| > 90",
    "squared eccentricity < 0",
    "major axis or radius = 0 or not given",
    "latitude or longitude exceeded limits",
    "invalid x or y",
    "improperly formed DMS value",
    "non-convergent inverse meridional dist",
    "non-convergent inverse phi2",
    "acos/asin: |arg| >1.+1e-14",
    "tolerance condition error",
    "conic lat_1 = -lat_2",
    "lat_1 >= 90",
    "lat_1 = 0",
    "lat_ts >= 90",
    "no distance between control points",
    "projection not selected to be rotated",
    "W <= 0 or M <= 0",
    "lsat not in 1-5 range",
    "path not in range",
    "h <= 0",
    "k <= 0",
    "lat_0 = 0 or 90 or alpha = 90",
    "lat_1=lat_2 or lat_1=0 or lat_2=90",
    "elliptical usage required",
    "invalid UTM zone number",
    "arg(s) out of range for Tcheby eval",
    "failed to find projection to be rotated",
    "failed to load datum shift file",
    "both n & m must be spec'd and > 0",
    "n <= 0, n > 2147483647 or m <= 0",
    "lat_1 or lat_2 not specified",
    "|lat_1| == |lat_2|",
    "lat_0 is pi/2 from mean lat",
    "unparseable coordinate system definition",
    "geocentric transformation missing z or ellps",
    "unknown prime meridian conversion id",
    "illegal axis orientation combination",
    "point not within available datum shift grids",
};

// One PROJ context per thread: contexts are not thread-safe, and PROJ's log goes
// nowhere, since the caller reports failures itself. The contexts belong to this list
// until the library is unloaded, not to the threads: a thread_local context with a
// destructor is destroyed at thread or process exit in an order that mingw's runtime
// does not keep, after PROJ's own state is gone (a crash in proj_context_destroy).
class ThreadContexts {
  public:
    ThreadContexts() = default;
    ~ThreadContexts() {
        for (PJ_CONTEXT* context : contexts_) proj_context_destroy(context);
    }
    ThreadContexts(const ThreadContexts&) = delete;
    ThreadContexts& operator=(const ThreadContexts&) = delete;

    PJ_CONTEXT* Make() {
        PJ_CONTEXT* context = proj_context_create();
        proj_log_level(context, PJ_LOG_NONE);
        UseProgramDataFolder(context);
        std::lock_guard<std::mutex> lock(mutex_);
        contexts_.push_back(context);
        return context;
    }

  private:
    std::mutex mutex_;
    std::vector<PJ_CONTEXT*> contexts_;
};

PJ_CONTEXT* CurrentContext() {
    static ThreadContexts contexts;
    thread_local PJ_CONTEXT* context = contexts.Make();
    return context;
}

// Position-vector parameters to WGS84: metres, arc-seconds, parts per million.
using ToWGS84 = std::array<double, 7>;

struct Ellipsoid {
    double semiMajor = 0;
    double inverseFlattening = 0;  // 0 for a sphere
    bool operator==(const Ellipsoid&) const = default;
};

struct ClassicObject {
    PJ* projection = nullptr;
    bool geographic = false;
    bool datumKnown = false;
    ToWGS84 toWGS84{};
    Ellipsoid ellipsoid;
    std::uint64_t serial = 0;
    // The datum step towards the destination of the last transform, keyed by that
    // object's serial: an address could be reused by a later object.
    std::uint64_t datumStepTo = 0;
    PJ* datumStep = nullptr;
    // "+geoidgrids=": heights above the grid's geoid, which the grid's undulation turns
    // into heights above the ellipsoid (forward) and back (inverse).
    PJ* geoid = nullptr;
};

std::atomic<std::uint64_t> nextSerial{1};

std::string NumberText(double value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// "a,b,c" or "a,b,c,d,e,f,g" in the C locale; false for anything else.
bool ReadToWGS84(std::string_view text, ToWGS84& out) {
    out = {};
    std::size_t count = 0;
    while (true) {
        if (count == out.size()) return false;
        if (!text.empty() && text.front() == '+') text.remove_prefix(1);
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out[count]);
        if (error != std::errc() || !std::isfinite(out[count])) return false;
        ++count;
        text.remove_prefix(end - text.data());
        if (text.empty()) break;
        if (text.front() != ',') return false;
        text.remove_prefix(1);
    }
    return count == 3 || count == 7;
}

struct DatumTerms {
    std::string withoutDatum;  // the definition with its datum terms taken out
    bool known = false;
    ToWGS84 toWGS84{};
    std::string geoidGrid;  // the file "+geoidgrids=" names, found in the data folders
};

// Splits off "+datum=", "+towgs84=" and "+geoidgrids="; false when they cannot be
// honoured (a geoid grid that none of the data folders holds among them).
bool SplitDatumTerms(std::string_view definition, DatumTerms& terms) {
    bool hasEllipsoid = false;
    bool datumWGS84 = false;
    std::size_t pos = 0;
    while (pos < definition.size()) {
        pos = definition.find_first_not_of(" \t\r\n", pos);
        if (pos == std::string_view::npos) break;
        std::size_t end = definition.find_first_of(" \t\r\n", pos);
        if (end == std::string_view::npos) end = definition.size();
        std::string_view token = definition.substr(pos, end - pos);
        pos = end;
        std::string_view term = token.front() == '+' ? token.substr(1) : token;
        std::string_view name = term.substr(0, term.find('='));
        std::string_view value = term.size() > name.size() ? term.substr(name.size() + 1) : "";
        if (name == "datum") {
            if (value != "WGS84") return false;
            datumWGS84 = true;
            terms.known = true;
        } else if (name == "towgs84") {
            if (!ReadToWGS84(value, terms.toWGS84)) return false;
            terms.known = true;
        } else if (name == "nadgrids") {
            return false;  // grid shifts are not offered
        } else if (name == "geoidgrids") {
            terms.geoidGrid = FindGridFile(value);
            if (terms.geoidGrid.empty()) return false;
        } else {
            if (name == "ellps" || name == "a" || name == "R") hasEllipsoid = true;
            if (!terms.withoutDatum.empty()) terms.withoutDatum += ' ';
            terms.withoutDatum += token;
        }
    }
    if (datumWGS84 && !hasEllipsoid) terms.withoutDatum += " +ellps=WGS84";
    return true;
}

bool ReadEllipsoid(PJ_CONTEXT* context, const std::string& definition, Ellipsoid& out) {
    PJ* crs = proj_create(context, (definition + " +type=crs").c_str());
    PJ* ellipsoid = crs ? proj_get_ellipsoid(context, crs) : nullptr;
    int computed = 0;
    double semiMinor = 0;
    bool ok =
        ellipsoid && proj_ellipsoid_get_parameters(context, ellipsoid, &out.semiMajor, &semiMinor,
                                                   &computed, &out.inverseFlattening);
    proj_destroy(ellipsoid);
    proj_destroy(crs);
    return ok;
}

std::string EllipsoidTerms(const Ellipsoid& e) {
    if (e.inverseFlattening == 0) return " +R=" + NumberText(e.semiMajor);
    return " +a=" + NumberText(e.semiMajor) + " +rf=" + NumberText(e.inverseFlattening);
}

std::string HelmertStep(const ToWGS84& p, bool inverse) {
    if (p == ToWGS84{}) return "";
    static constexpr const char* names[] = {"x", "y", "z", "rx", "ry", "rz", "s"};
    std::string step = inverse ? " +step +inv +proj=helmert" : " +step +proj=helmert";
    for (std::size_t i = 0; i < p.size(); ++i)
        step += " +" + std::string(names[i]) + "=" + NumberText(p[i]);
    return step + " +convention=position_vector";
}

bool SameDatum(const ClassicObject& a, const ClassicObject& b) {
    return a.toWGS84 == b.toWGS84 && a.ellipsoid == b.ellipsoid;
}

// Geodetic on the source ellipsoid to geocentric, the source's shift to WGS84, the
// destination's shift back, geodetic on the destination ellipsoid; radians and metres.
PJ* DatumStep(ClassicObject& src, const ClassicObject& dst) {
    if (src.datumStepTo == dst.serial) return src.datumStep;
    proj_destroy(src.datumStep);
    std::string pipeline = "+proj=pipeline +step +proj=cart" + EllipsoidTerms(src.ellipsoid) +
                           HelmertStep(src.toWGS84, false) + HelmertStep(dst.toWGS84, true) +
                           " +step +inv +proj=cart" + EllipsoidTerms(dst.ellipsoid);
    src.datumStep = proj_create(CurrentContext(), pipeline.c_str());
    src.datumStepTo = src.datumStep ? dst.serial : 0;
    return src.datumStep;
}

int ClassicCode(int projErrno) {
    switch (projErrno) {
        case PROJ_ERR_COORD_TRANSFM_INVALID_COORD:
        case PROJ_ERR_COORD_TRANSFM_OUTSIDE_PROJECTION_DOMAIN:
            return kCoordinateOutOfLimits;
        case PROJ_ERR_COORD_TRANSFM_OUTSIDE_GRID:
        case PROJ_ERR_COORD_TRANSFM_GRID_AT_NODATA:
            return kPointOutsideGrids;
        default:
            return kToleranceCondition;
    }
}

// One step of a transform; 0 or a classic code. Error numbers are sticky, so each call
// starts from a clean one.
int ApplyOperation(PJ* operation, PJ_DIRECTION direction, PJ_COORD& coord) {
    // proj_trans keeps an earlier error where it meets none, so one is cleared first; the
    // test spares the clearing (it also clears the C library's errno, a thread-local
    // store that the transformation then waits on) for the points that follow a good one.
    if (proj_errno(operation) != 0) proj_errno_reset(operation);
    PJ_COORD result = proj_trans(operation, direction, coord);
    if (int error = proj_errno(operation)) return ClassicCode(error);
    if (!std::isfinite(result.xyz.x) || !std::isfinite(result.xyz.y) ||
        !std::isfinite(result.xyz.z))
        return kCoordinateOutOfLimits;
    coord = result;
    return 0;
}

// As PROJ 4 did: a source's geoid heights become ellipsoidal before the datum shift, and
// the destination's after it.
int TransformPoint(ClassicObject& src, const ClassicObject& dst, PJ* datumStep, PJ_COORD& c) {
    int code = 0;
    if (!src.geographic) code = ApplyOperation(src.projection, PJ_INV, c);
    if (code == 0 && src.geoid) code = ApplyOperation(src.geoid, PJ_FWD, c);
    if (code == 0 && datumStep) code = ApplyOperation(datumStep, PJ_FWD, c);
    if (code == 0 && dst.geoid) code = ApplyOperation(dst.geoid, PJ_INV, c);
    if (code == 0 && !dst.geographic) code = ApplyOperation(dst.projection, PJ_FWD, c);
    return code;
}

std::string& ThreadText() {
    thread_local std::string text;
    return text;
}

}  // namespace

extern "C" {

projPJ pj_init_plus(const char* definition) {
    if (!definition) return nullptr;
    DatumTerms terms;
    if (!SplitDatumTerms(definition, terms) || terms.withoutDatum.empty()) return nullptr;
    PJ_CONTEXT* context = CurrentContext();
    auto object = new ClassicObject;
    object->projection = proj_create(context, terms.withoutDatum.c_str());
    // Only a coordinate operation that takes longitude and latitude is a projection
    // here; a CRS or a pipeline text is refused.
    bool ok = object->projection && proj_angular_input(object->projection, PJ_FWD);
    if (ok && terms.known) ok = ReadEllipsoid(context, terms.withoutDatum, object->ellipsoid);
    if (ok && !terms.geoidGrid.empty()) {
        // Quoted: a program folder may have blanks in its name.
        const std::string geoid =
            "+proj=vgridshift +multiplier=1 +grids=\"" + terms.geoidGrid + "\"";
        object->geoid = proj_create(context, geoid.c_str());
        ok = object->geoid != nullptr;
    }
    if (!ok) {
        pj_free(object);
        return nullptr;
    }
    object->geographic = proj_angular_output(object->projection, PJ_FWD);
    object->datumKnown = terms.known;
    object->toWGS84 = terms.toWGS84;
    object->serial = nextSerial++;
    return object;
}

int pj_transform(projPJ srcHandle, projPJ dstHandle, int32_t point_count, int32_t point_offset,
                 double* x, double* y, double* z) {
    if (!srcHandle || !dstHandle || !x || !y || point_count < 0) return kToleranceCondition;
    auto& src = *static_cast<ClassicObject*>(srcHandle);
    auto& dst = *static_cast<const ClassicObject*>(dstHandle);
    PJ* datumStep = nullptr;
    if (src.datumKnown && dst.datumKnown && !SameDatum(src, dst)) {
        datumStep = DatumStep(src, dst);
        if (!datumStep) return kToleranceCondition;
    }
    std::size_t stride = point_offset > 0 ? static_cast<std::size_t>(point_offset) : 1;
    int firstError = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(point_count); ++i) {
        std::size_t k = i * stride;
        PJ_COORD c{{x[k], y[k], z ? z[k] : 0.0, 0.0}};
        if (int code = TransformPoint(src, dst, datumStep, c)) {
            if (firstError == 0) firstError = code;
            x[k] = y[k] = HUGE_VAL;
            continue;
        }
        x[k] = c.xyz.x;
        y[k] = c.xyz.y;
        if (z) z[k] = c.xyz.z;
    }
    return firstError;
}

projXY pj_fwd(projLP lp, projPJ handle) {
    PJ_COORD c = proj_coord(lp.u, lp.v, 0.0, 0.0);
    if (!handle || ApplyOperation(static_cast<ClassicObject*>(handle)->projection, PJ_FWD, c) != 0)
        return {HUGE_VAL, HUGE_VAL};
    return {c.xy.x, c.xy.y};
}

projLP pj_inv(projXY xy, projPJ handle) {
    PJ_COORD c = proj_coord(xy.u, xy.v, 0.0, 0.0);
    if (!handle || ApplyOperation(static_cast<ClassicObject*>(handle)->projection, PJ_INV, c) != 0)
        return {HUGE_VAL, HUGE_VAL};
    return {c.lp.lam, c.lp.phi};
}

void pj_free(projPJ handle) {
    auto object = static_cast<ClassicObject*>(handle);
    if (!object) return;
    proj_destroy(object->datumStep);
    proj_destroy(object->geoid);
    proj_destroy(object->projection);
    delete object;
}

char* pj_strerrno(int code) {
    constexpr int known = static_cast<int>(std::size(kClassicTexts));
    if (code == 0) return nullptr;
    if (code < 0 && -code <= known) return const_cast<char*>(kClassicTexts[-code - 1]);
    std::string& text = ThreadText();
    if (code > 0) {
        // The C library's text for an errno value, thread-safe on every system.
        text = std::error_code(code, std::generic_category()).message();
    } else {
        text = "invalid projection system error (" + std::to_string(code) + ")";
    }
    return text.data();
}
}
