// Common points as a text gives them, and the report of a fit, as sk42batch prints it and
// the window shows it.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "SystemFit.h"
#include "Systems.h"

// What a fit is asked for: the model, the known system and, for a plane model, its zone.
struct TFitRequest {
    TFitModel model = TFitModel::Similarity;
    // The known system: a plane for a key, a geodetic system for helmert7, either for a
    // transverse Mercator (tmerc), which is on the known system's datum.
    TEndpoint known{BuiltInSystems().At(kSk42Id), true};
    // helmert7: the system whose ellipsoid the local geodetic coordinates are on.
    TSystemPtr localEllipsoid = BuiltInSystems().At(kSk42Id);
    // A key: the zone of the known plane points (else their eastings' zone digits), its
    // width and hemisphere.
    std::optional<int32_t> zone;
    TZoneWidth width = TZoneWidth::Six;
    bool north = true;
    char delimiter = ';';  // or kAnyDelimiter: ';' or a tab
    bool header = false;
    bool northingFirst = false;         // plane pairs as northing, then easting
    std::vector<std::string> excluded;  // names of points left out of the fit
};

// Rows "name;local easting;local northing;known easting;known northing" (a key, or tmerc
// from a plane), "name;local easting;local northing;known lat;known lon" (tmerc from a
// geodetic system) or "name;local lat;local lon;local height;known lat;known lon;known
// height" (helmert7), degrees in any form the window reads, metres above the ellipsoids;
// blank and comment lines skipped. The points (geocentric for helmert7, the known ones
// geodetic degrees for tmerc) and the known plane's zone, or the reason naming the line.
struct TFitPoints {
    std::vector<TCommonPoint> points;
    int32_t zone = 0;
};
std::variant<TFitPoints, std::string> ReadFitPoints(std::string_view text,
                                                    const TFitRequest& request);

// The report: the parameters, each point's residuals and left-out residuals, the root
// mean square, the standard error with the degrees of freedom, the largest residual and
// the marked points, then the system as a PROJ pipeline and as WKT named name (helmert7: a
// BOUNDCRS to the known system).
std::string FitReport(const TFitRequest& request, const TFitPoints& points,
                      const TFitResult& result, const std::string& name);

// The system file of the fit, as sk42batch's -o and the window's "Save the system" write
// it: a key on the known plane, or a geodetic system with its shift to the known one.
std::string FittedSystemText(const TFitRequest& request, const TFitPoints& points,
                             const TFitResult& result, const std::string& name);

// The PROJ pipeline of a seven-parameter fit: the local geodetic coordinates (degrees,
// metres) to the known ones.
std::string ShiftPipeline(const TFitRequest& request, const TFitResult& result);
