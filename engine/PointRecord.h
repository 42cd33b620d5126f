// What one line or GPX point of an input gave: where it stands, the row's kept fields
// and the converted values, as the writers take it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "GpxFile.h"
#include "PointConverter.h"

// Where a line stands: its number, the input's name as given, and the point's own name
// (GPX).
struct TLinePlace {
    long long number;
    std::string_view fileName;
    std::string_view name = {};
};

struct TPointRecord {
    TLinePlace place{0, {}};
    std::vector<std::string> kept;        // the input row's values of the kept columns, UTF-8
    const TGpxPoint* gpxPoint = nullptr;  // the point as a GPX input has it
    TConvertedValues values;
    bool Failed() const { return values.Failed(); }
};
