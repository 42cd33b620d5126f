// The texts of the sheet card: every line the card shows, in the window's language, with
// the numbers in the user's decimal separator. Tests read the card through these.
#pragma once

#include <QList>
#include <QString>

#include "SheetCard.h"

struct TCardLine {
    QString caption, value;
};

// The card's lines, in the order shown; the compass's after the convergence, where the
// card has one.
QList<TCardLine> SheetCardLines(const TSheetCard& card);

// The grid the card shows: the system's plane, the width and the zone of the sheet
// ("SK-42 (Gauss-Kruger), 6-degree zone 8"), in the window's language.
QString SheetGridCaption(const TSheetCard& card);

// "1:100,000" for each scale, in the window's language.
QString SheetScaleCaption(TSheetScale scale);

// A grid line as the sheets label it: its two last kilometre digits ("81"), and its full
// value with the leading digits apart ("61 81"); a fraction of a kilometre where the
// lines are closer than a kilometre ("81.6").
QString GridLineLabel(double metres, double spacing);
QString GridLineValue(double metres, double spacing);

// A corner's angle, to the second, with a fraction only where it has one: "55°40′00″N",
// "37°31′52.5″E".
QString CornerAngle(double degrees, bool isLatitude);

// Why the card's compass has no declination ("2031-01-01 is outside the years of the
// magnetic model WMM2025 (2025.0 to 2030.0)"), in the window's language; empty when it has.
QString CompassRefusal(const TSheetCompass& compass);

// A bearing, degrees to a tenth: "47.3°".
QString BearingText(double degrees);

// The labels of the drawing's north arrows: a letter for each north and, for grid and
// magnetic north, its angle from true north in degrees and whole minutes ("M 12°10′").
enum class TNorthArrow { True, Grid, Magnetic };
QString NorthArrowLabel(TNorthArrow arrow, const TSheetCompass& compass);
