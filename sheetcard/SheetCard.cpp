#include "SheetCard.h"

#include <cmath>

#include "MeridianConvergence.h"
#include "Proj4.h"

namespace {

constexpr int kDenominators[SheetScaleCount] = {1000000, 500000, 200000, 100000, 50000,
                                                25000,   10000,  5000,   2000};

// The kilometre grid as the sheets print it. Topographic maps (the legends of the maps at
// 1:10,000 and of those at 1:25,000 to 1:100,000): every 1 km at 1:10,000 to 1:50,000
// (10, 4 and 2 cm), every 2 km at 1:100,000 (2 cm). At 1:200,000 and smaller scales no
// lines are drawn, only their ticks on the frame (every 4 km at 1:200,000, 10 km at
// 1:500,000). Topographic plans at 1:5,000 and 1:2,000 carry a grid every 10 cm on the
// paper: 500 m and 200 m.
constexpr double kSpacings[SheetScaleCount] = {0, 0, 0, 2000, 1000, 1000, 1000, 500, 200};

// Sheets whose whole width lies within this many degrees of their 6-degree zone's edge
// print the grid of the zone beside it outside the frame.
constexpr double kNeighbourBandDegrees = 2;
constexpr double kBorderTolerance = 1e-9;

bool ToPlane(const TConvertedPoint& point, int32_t zone, double lon, double lat,
             TGridPoint& plane) {
    // The plane carries no shift, so the system's own definition projects without one.
    return GeodeticToProjected(DefinitionToPz9011(*point.system).Text(),
                               PlaneDefinition(*point.system, zone, point.width, point.north), lon,
                               lat, plane.easting, plane.northing);
}

bool Convergence(const TConvertedPoint& point, int32_t zone, double& degrees) {
    return MeridianConvergence(*point.system, point.width, zone, point.north, point.lon, point.lat,
                               degrees);
}

// The zone the whole sheet lies in; a sheet across zones keeps the point's.
int32_t SheetZone(const TConvertedPoint& point, const TSheetBounds& bounds) {
    const int32_t west = ZoneFromLon(bounds.west + kBorderTolerance, point.width);
    const int32_t east = ZoneFromLon(bounds.east - kBorderTolerance, point.width);
    return west == east ? west : point.zone;
}

// The other zone whose grid the sheet prints, if any: the one the point was shown in when
// the sheet lies in another, else the 6-degree zone beside the sheet's when the sheet lies
// near their common edge.
std::optional<int32_t> NeighbourZone(const TConvertedPoint& point, int32_t zone,
                                     const TSheetBounds& bounds) {
    if (point.zone != zone) return point.zone;
    if (point.width != TZoneWidth::Six) return std::nullopt;
    const double middle = CentralMeridian(zone, point.width);
    const int32_t zones = ZoneCount(point.width);
    if (bounds.east <= middle - 3 + kNeighbourBandDegrees + kBorderTolerance)
        return zone == 1 ? zones : zone - 1;
    if (bounds.west >= middle + 3 - kNeighbourBandDegrees - kBorderTolerance)
        return zone == zones ? 1 : zone + 1;
    return std::nullopt;
}

bool AddNeighbour(TSheetCard& card, double spacing) {
    const std::optional<int32_t> zone = NeighbourZone(card.point, card.zone, card.bounds);
    if (!zone) return true;
    TNeighbourGrid neighbour;
    neighbour.zone = *zone;
    if (!ToPlane(card.point, *zone, card.point.lon, card.point.lat, neighbour.point)) return false;
    neighbour.square = GridSquareOf(neighbour.point, spacing);
    card.neighbour = neighbour;
    return true;
}

}  // namespace

int SheetScaleDenominator(TSheetScale scale) { return kDenominators[static_cast<int>(scale)]; }

double GridSpacing(TSheetScale scale) { return kSpacings[static_cast<int>(scale)]; }

TGridSquare GridSquareOf(TGridPoint point, double spacing) {
    return {spacing, std::floor(point.northing / spacing) * spacing,
            std::floor(point.easting / spacing) * spacing};
}

bool MakeSheetCard(const TConvertedPoint& point, TSheetScale scale, TSheetCard& card,
                   std::string& reason) {
    TSheetCard made;
    made.point = point;
    made.scale = scale;
    made.sheet = SheetName(point.lat, point.lon, scale);
    std::string nameReason;
    // The polar cap has no edges of longitude to project.
    if (made.sheet.empty() || !SheetBoundsFromName(made.sheet, made.bounds, nameReason) ||
        made.bounds.east - made.bounds.west >= 360) {
        reason = "No sheet at this scale has a frame for the point";
        return false;
    }
    const TSheetBounds& b = made.bounds;
    made.zone = SheetZone(point, b);
    const double cornerLons[4] = {b.west, b.west, b.east, b.east};
    const double cornerLats[4] = {b.south, b.north, b.north, b.south};
    for (int corner = 0; corner < 4; ++corner)
        if (!ToPlane(point, made.zone, cornerLons[corner], cornerLats[corner],
                     made.corners[corner])) {
            reason = "PROJ could not convert the corners of the sheet";
            return false;
        }
    if (!ToPlane(point, made.zone, point.lon, point.lat, made.plane) ||
        !Convergence(point, made.zone, made.convergence)) {
        reason = "PROJ could not convert the point";
        return false;
    }
    if (const double spacing = GridSpacing(scale); spacing > 0) {
        made.square = GridSquareOf(made.plane, spacing);
        if (!AddNeighbour(made, spacing)) {
            reason = "PROJ could not convert the point";
            return false;
        }
    }
    card = std::move(made);
    return true;
}

double PaperMillimetres(const TSheetCard& card, double metres) {
    return metres * 1000 / SheetScaleDenominator(card.scale);
}

// The paper's axes: east along the frame's south edge (south-west to south-east corner),
// north square to it, so that the sheet stands as it is printed.
TPaperPoint PaperPoint(const TSheetCard& card, TGridPoint point) {
    const TGridPoint& southWest = card.corners[0];
    const TGridPoint& southEast = card.corners[3];
    const double edgeEast = southEast.easting - southWest.easting;
    const double edgeNorth = southEast.northing - southWest.northing;
    const double length = std::hypot(edgeEast, edgeNorth);
    const double east = point.easting - southWest.easting;
    const double north = point.northing - southWest.northing;
    return {PaperMillimetres(card, (east * edgeEast + north * edgeNorth) / length),
            PaperMillimetres(card, (north * edgeEast - east * edgeNorth) / length)};
}
