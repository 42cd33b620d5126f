// The window's pairs of fields as people copy and paste them: a group's two values on one
// line, and a pasted line split back into them; and the degrees-minutes-seconds display of
// a geodetic field's number.
#pragma once

#include <QString>
#include <optional>
#include <utility>

#include "CoordPair.h"

// The two values as one line: "55°45′21.5600″N 37°37′04.0000″E" for angles with marks,
// else the numbers apart by ", ", or by "; " where the decimal separator is a comma.
QString PairText(const QString& first, const QString& second);

// The two values of a pasted text that holds exactly those of the kind (see
// SplitCoordPair), as they were pasted; none for any other text.
std::optional<std::pair<QString, QString>> SplitPastedPair(const QString& text, TPairKind kind);

// A field's number as "55°45′21.5600″N", to 0.0001 arc-second in the user's decimal
// separator; a text that is no angle stays as it is.
QString DmsDisplay(const QString& degrees, bool isLatitude);
