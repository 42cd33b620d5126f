// Proj4: the projection engine. It loads the classic projection library at run time,
// holds the definitions of the three reference systems with the zone and hemisphere
// rules, and carries one point at a time between them.
//
// Geographic points are degrees, longitude first (the library's x), east and north
// positive; plane points are metres, X the easting with the false easting, Y the
// northing with the false northing. Everything runs on the caller's thread.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

// ---- Library binding --------------------------------------------------------------

// The operating system could not load the library file or find one of its entry
// points. Code() is one of the three codes below; the message is "System Error.  Code:
// <code>." and, on the next line, the system's text for it (on Linux the loader's, which
// names the file or the entry point).
class EOSError : public std::runtime_error {
  public:
    EOSError(int code, const std::string& osText);
    int Code() const { return code_; }

  private:
    int code_;
};

#if defined(_WIN32)
// The codes of EOSError are GetLastError()'s: the file (or a DLL it needs) was not
// found, ERROR_MOD_NOT_FOUND; it is no 64-bit DLL, ERROR_BAD_EXE_FORMAT; an entry point
// is missing, ERROR_PROC_NOT_FOUND.
inline constexpr int ProjLibNotFoundCode = 126, ProjLibUnusableCode = 193,
                     ProjEntryNotFoundCode = 127;

// Found in the program's folder or System32, never in the current directory.
inline constexpr const char* ProjLibFileName = "proj4classic.dll";
#else
// The codes of EOSError: the file (or one it needs) was not found, ENOENT; it was found
// but could not be loaded, ELIBBAD; an entry point is missing, ENOSYS.
inline constexpr int ProjLibNotFoundCode = 2, ProjLibUnusableCode = 80, ProjEntryNotFoundCode = 38;

// Found in the programs' library folder (the one their RUNPATH names), by its full path.
inline constexpr const char* ProjLibFileName = "libproj4classic.so";
#endif

// The six entry points, in lookup order (the binding's state is in Proj4Internal.h).
enum ProjEntry { PjInitPlus, PjTransform, PjFwd, PjInv, PjFree, PjStrerrno, ProjEntryCount };
inline constexpr std::array<const char*, ProjEntryCount> ProjEntryNames = {
    "pj_init_plus", "pj_transform", "pj_fwd", "pj_inv", "pj_free", "pj_strerrno"};

// True when the library is loaded with all six entry points. Loads the file only when
// no handle is held yet; looks all six up again after a partial load. With raiseOnError
// a missing file or entry point throws EOSError, otherwise it gives false.
bool LoadProjLibrary(const std::string& fileName, bool raiseOnError);

// Releases the library and empties the state; runs by itself when the program ends.
void UnloadProjLibrary();

// ---- Reference systems and zones --------------------------------------------------

inline constexpr std::string_view ProjDefWGS84 = "+proj=longlat +ellps=WGS84 +datum=WGS84 +no_defs";
// Krassowsky ellipsoid; shift to WGS84 as position vector: metres, arc-seconds, ppm.
inline constexpr std::string_view ProjDefSK42 =
    "+proj=longlat +ellps=krass +towgs84=23.92,-141.27,-80.9,-0,0.35,0.82,-0.12 +no_defs";
// The same with the shift of GOST R 51794-2008 (EPSG:5044), which replaced the one above
// (GOST R 51794-2001, EPSG:1267); offered by sk42batch, never by the window.
inline constexpr std::string_view ProjDefSK42Gost2008 =
    "+proj=longlat +ellps=krass +towgs84=23.57,-140.95,-79.8,0,0.35,0.79,-0.22 +no_defs";
// WGS84 whose heights are above the EGM96 geoid of PROJ's grid file (proj-data; beside
// the programs on Windows) instead of the ellipsoid: an approximation of the Baltic 1977
// normal heights, not the state quasigeoid, which differs by decimetres to about a metre.
// The library refuses the definition where no data folder holds the grid.
inline constexpr std::string_view kEgm96GridFile = "egm96_15.gtx";
inline constexpr std::string_view ProjDefWGS84Egm96 =
    "+proj=longlat +ellps=WGS84 +datum=WGS84 +geoidgrids=egm96_15.gtx +no_defs";
// Central meridian, false easting, false northing.
inline constexpr std::string_view ProjDefGKFormat =
    "+proj=tmerc +lat_0=0 +lon_0=%d +k=1 +x_0=%d +y_0=%d +ellps=krass +units=m +no_defs";

// Gauss-Kruger zones: GKMinZone to GKMaxZone, six degrees wide. The false easting steps
// by GKMetresPerZoneDigit a zone, so that X carries its zone number in front, and is
// GKCentralFalseEasting on the central meridian; south of the equator the northing
// carries GKSouthernFalseNorthing.
inline constexpr int32_t GKMinZone = 1, GKMaxZone = 60;
inline constexpr int32_t GKMetresPerZoneDigit = 1000000;
inline constexpr int32_t GKCentralFalseEasting = 500000;
inline constexpr int32_t GKSouthernFalseNorthing = 10000000;

// The six-degree zone of a longitude: [0, 6) is 1, [174, 180) is 30, 180 and [-180, -174)
// are 31, [-6, 0) is 60. Within -180..180 the zone is always 1 to 60.
int32_t GKZoneFromLon(double lon);

// The central meridian of a zone in degrees: 6 * zone - 3, less 360 west of Greenwich
// (zones 31 to 60); the zone's range is not tested.
int32_t GKCentralMeridian(int32_t zone);

// True for the northern hemisphere: lat > 0 (the equator counts as southern).
bool GKNorthFromLat(double lat);

// The Gauss-Kruger definition of a zone; the zone's range is not tested.
std::string MakeGKProjDef(int32_t zone, bool north);

// The Gauss-Kruger definition for the zone and hemisphere of a point.
std::string GetGKProjDef(double lon, double lat);

// ---- Point transforms -------------------------------------------------------------
// Each returns true when the library transformed the point; only then are the outputs
// written (in/out values keep their input on false). A refused definition, a failed
// transform or a result that is not a finite number gives false; the library's text for
// a failed transform goes to standard error and nowhere else. A missing library or entry point
// throws EOSError before any output is touched. Each call makes its two projection objects and
// frees them on every way out.

// The library's own text for a failed transform, as one line on standard error: the
// only place it is shown.
void WriteLibraryFailure(const std::string& text);

bool TransformGeodetic(const std::string& srcDef, const std::string& dstDef, double& lon,
                       double& lat);
bool GeodeticToProjected(const std::string& srcDef, const std::string& dstDef, double lon,
                         double lat, double& x, double& y);
bool ProjectedToGeodetic(const std::string& srcDef, const std::string& dstDef, double x, double y,
                         double& lon, double& lat);

bool WGS84ToSK42(double& lon, double& lat);
bool SK42ToWGS84(double& lon, double& lat);
// The zone and hemisphere are those of the SK-42 point itself.
bool SK42ToGK(double lon, double lat, double& x, double& y);
bool GKToSK42(int32_t zone, bool north, double x, double y, double& lon, double& lat);

// One transformation between two definitions, made once and used for many points on the
// thread that made it (the batch converter's path; the operations above make one per
// call). Geodetic points are degrees, longitude first; projected ones metres.
enum class TCoordKind { Geodetic, Projected };

// What became of one point: carried, or why not, with the library's text for its own
// failures. The window's workflows and the batch converter both read it.
class TTransformOutcome {
  public:
    enum class TKind { Done, DefinitionRefused, LibraryFailed, NotANumber };

    static TTransformOutcome Done() { return TTransformOutcome(TKind::Done, ""); }
    static TTransformOutcome DefinitionRefused() {
        return TTransformOutcome(TKind::DefinitionRefused, "definition refused");
    }
    static TTransformOutcome LibraryFailed(std::string libraryText) {
        return TTransformOutcome(TKind::LibraryFailed, std::move(libraryText));
    }
    static TTransformOutcome NotANumber() {
        return TTransformOutcome(TKind::NotANumber, "result is not a number");
    }

    bool Ok() const { return kind_ == TKind::Done; }
    TKind Kind() const { return kind_; }
    // Empty when done.
    const std::string& Reason() const { return reason_; }

  private:
    TTransformOutcome(TKind kind, std::string reason) : kind_(kind), reason_(std::move(reason)) {}
    TKind kind_;
    std::string reason_;
};

class TProjTransformer {
  public:
    // Loads the library (EOSError when missing) and makes both objects; Ready() is false
    // when the library refused a definition.
    TProjTransformer(const std::string& srcDef, TCoordKind srcKind, const std::string& dstDef,
                     TCoordKind dstKind);
    ~TProjTransformer();
    TProjTransformer(const TProjTransformer&) = delete;
    TProjTransformer& operator=(const TProjTransformer&) = delete;

    bool Ready() const { return source_ && destination_; }

    // Carries the point in place; x and y are untouched unless the outcome is Ok().
    TTransformOutcome Transform(double& x, double& y) const;
    // The same with its height in metres, which the datum shift carries in three
    // dimensions; x, y and height are untouched unless the outcome is Ok().
    TTransformOutcome Transform(double& x, double& y, double& height) const;

  private:
    void* source_ = nullptr;
    void* destination_ = nullptr;
    TCoordKind srcKind_, dstKind_;
};
