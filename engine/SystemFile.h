// A user's system as a small UTF-8 text file, one "key: value" line each ('#' starts a
// comment, blank lines are skipped), on one of our systems, its base:
//   name: MSK-50 zone 1            the name the window shows
//   base: gsk2011                  sk42, sk95, gsk2011, pz90.11, wgs84 (or a plane word)
// and either a projection of the base's geodetic coordinates
//   projection: +proj=tmerc +lat_0=0 +lon_0=38.4833333 +k=1 +x_0=1250000 +y_0=-5412900
//   wkt: PROJCRS[...]              (or this: WKT1 or WKT2, over lines until its brackets close)
// or a key on the base's Gauss-Kruger plane (see PlaneKey.h):
//   zone: 7                        zone-width: 6 or 3 (6)    hemisphere: north or south (north)
//   key: similarity                origin: E0 N0             local-origin: e0 n0
//   scale: 1.0000123               rotation: 0.0123 (degrees)
//   key: affine                    origin, local-origin, matrix: a b c d
// or a geodetic system of its own, joined to the others through the base:
//   ellipsoid: +ellps=krass        PROJ's terms: +ellps=NAME, or +a= with +rf=, +b= or +f=
//   shift: dX dY dZ rX rY rZ dS    its geocentric coordinates to the base's: metres,
//                                  arc-seconds with position-vector signs (PROJ's
//                                  +towgs84, EPSG's method 9606), parts per million
// Such a system ("<file>") has Gauss-Kruger zones ("<file>-gk") on its ellipsoid, numbered
// as the base's plane numbers its own.
// Lines "fit-...: ..." say how a fitted system was fitted and are shown, not read.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "SystemFit.h"
#include "Systems.h"

// The system of a file's text, named by fileName (the file's name without its folder), or
// the reason it is refused, naming the line: "line 4: scale 1.05 is off 1 by more than 1 %".
// The text is UTF-8 (a byte order mark allowed) or code page 1251, at most 64 KiB; its
// name printable and at most 100 characters long, as is the file's name; a projection a
// transverse Mercator of numbers in their ranges, in metres, on the base's datum.
std::variant<TSystemPtr, std::string> ReadSystemText(std::string_view text,
                                                     const std::string& fileName);
// The same of a file; a file that does not read gives the system's reason. A device or a
// pipe is read no further than the bound; a folder is refused.
std::variant<TSystemPtr, std::string> ReadSystemFile(const std::string& path);

// Whether a word names a system file: a name ending in ".sys", or a path with a folder
// ("./msk.txt", "C:\\msk\\msk.txt" on Windows); any other word is a system's word or
// none, so that a mistyped word is never taken for a file in the current folder.
bool NamesSystemFile(std::string_view word);

// Whether a text is meant as a system file: its first line that holds more than a comment
// is its "name:" or "base:" line (a file dropped on the window is a system or points).
bool LooksLikeSystemText(std::string_view text);

// How a key was fitted, for the file's fit- lines.
struct TFitRecord {
    const TFitResult* result = nullptr;
    const std::vector<TCommonPoint>* points = nullptr;
};

// The text of a system file of a fitted key on the base's plane: its definition lines,
// then the fit's model, points and residuals.
std::string KeySystemText(const std::string& name, const TEndpoint& base, int32_t zone,
                          TZoneWidth width, bool north, const TFitRecord& fit);

// The text of a system file of a fitted transverse Mercator on the base: its projection
// line, then the fit's lines.
std::string ProjectionSystemText(const std::string& name, const TSystem& base,
                                 const TFitRecord& fit);

// The text of a system file of a fitted seven-parameter shift from the geodetic
// coordinates on the ellipsoid of localEllipsoid to base's: its definition lines, then the
// fit's model, points and residuals.
std::string DatumSystemText(const std::string& name, const TSystem& base,
                            const TSystem& localEllipsoid, const TFitRecord& fit);

// The WKT2 of a user datum's geodetic system or plane (definition, a PROJ definition on
// its ellipsoid without a shift): a BOUNDCRS to the base's EPSG geographic system by the
// seven parameters, named as the system; empty where PROJ cannot make it.
std::string DatumWkt(const TSystem& system, const std::string& definition);

// The PROJ pipeline of a local system's plane from its base's geodetic coordinates (longitude
// and latitude in degrees in, easting and northing in metres out).
std::string LocalPipeline(const TLocalPlane& local);
// Its WKT2 (a derived projected system for a key) named as the system; empty where PROJ
// cannot make it.
std::string LocalWkt(const TSystem& system);
