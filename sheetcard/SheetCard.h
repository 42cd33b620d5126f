// SheetCard: where a converted point lies on the paper map sheet of a scale: the sheet
// and its corners, the kilometre square printed on it, the point's offsets from the
// square's lines and from the sheet's south-west corner in millimetres on the paper, and
// the meridian convergence. Every number comes from the projection engine and the sheet
// names; none is computed twice.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "Nomenclature.h"
#include "PointConverter.h"
#include "SheetCompass.h"

// A place in a zone's plane, metres: the northing (the sheets' X) and the easting with
// the zone digits in front (the sheets' Y).
struct TGridPoint {
    double northing = 0, easting = 0;
};

// A place on the paper, millimetres from the sheet's south-west corner: east along the
// south edge of the frame, north square to it.
struct TPaperPoint {
    double east = 0, north = 0;
};

// The grid square of a point: the spacing of the printed lines and the lines south and
// west of the point, metres.
struct TGridSquare {
    double spacing = 0, south = 0, west = 0;
};

// The grid of the zone beside the sheet's: printed outside the frame of sheets near the
// zone's edge, or the zone the point was shown in where the sheet belongs to another. The
// point and its square in that zone's plane.
struct TNeighbourGrid {
    int32_t zone = 0;
    TGridPoint point;
    TGridSquare square;
};

struct TSheetCard {
    TConvertedPoint point;
    TSheetScale scale = TSheetScale::S100k;
    std::string sheet;  // UTF-8, the joined name where sheets are joined
    TSheetBounds bounds{};
    // The zone (of the point's width) whose grid the sheet prints: the one the sheet lies
    // in, which may not be the one the point was shown in near a zone's edge; a sheet
    // across zones (joined sheets, small scales in 3-degree zones) keeps the point's.
    int32_t zone = 0;
    TGridPoint plane;                     // the point in the sheet zone's plane
    std::array<TGridPoint, 4> corners{};  // south-west, north-west, north-east, south-east
    std::optional<TGridSquare> square;    // none at scales that print no grid
    // The meridian convergence at the point in the sheet's zone, degrees: the angle from
    // true north to grid north, positive where grid north lies east of it (east of the central
    // meridian in the northern hemisphere).
    double convergence = 0;
    std::optional<TNeighbourGrid> neighbour;
    // The compass for a day, where the card was asked for one (MakeSheetCompass with the
    // card's point and convergence).
    std::optional<TSheetCompass> compass;
};

// 1000000 for 1:1,000,000 ... 2000 for 1:2,000.
int SheetScaleDenominator(TSheetScale scale);

// The spacing of the grid lines printed on the sheets of a scale, metres; 0 where they
// print none.
double GridSpacing(TSheetScale scale);

// The lines of a grid of the given spacing south and west of a plane point.
TGridSquare GridSquareOf(TGridPoint point, double spacing);

// The sheet of the scale that holds the point, with everything above; false and the
// reason, in English, when there is none ("No sheet at this scale has a frame for the
// point": beyond the sheets of the scale, or in the polar cap) or
// the engine could not project its corners.
bool MakeSheetCard(const TConvertedPoint& point, TSheetScale scale, TSheetCard& card,
                   std::string& reason);

// A plane point of the sheet's zone on the card's paper, and a length on the ground in
// millimetres on the paper.
TPaperPoint PaperPoint(const TSheetCard& card, TGridPoint point);
double PaperMillimetres(const TSheetCard& card, double metres);
