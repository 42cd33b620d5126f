// Map sheet names of the Soviet and Russian topographic maps: which sheet at each scale
// holds an SK-42 point, and the corners of a named sheet. Names are UTF-8, with the
// Cyrillic letters of the standard ("N-37-4-В-а-4", "N-37-4-(180-и)").
//
// Sheets: 1:1,000,000 rows of 4° lettered A..V from the equator, columns of 6° numbered
// 1..60 eastward from 180°, the polar cap beyond 88° the one sheet Z; each larger scale
// divides its parent into a grid numbered row by row from the north-west corner. From
// 60° sheets are doubled in longitude, from 76° quadrupled (tripled at 1:200,000), each
// no wider than its parent; 1:5,000 and 1:2,000 are never combined. Southern sheets
// carry " (Ю.П.)". A point on a border, or less than 1e-9 degrees south or west of it,
// belongs to the sheet to its north and east; but a point on the equator lies on the
// southern sheet, as it lies in the southern hemisphere of the plane coordinates (north is
// a latitude above 0).
#pragma once

#include <optional>
#include <string>
#include <string_view>

enum class TSheetScale { S1m, S500k, S200k, S100k, S50k, S25k, S10k, S5k, S2k };
inline constexpr int SheetScaleCount = 9;

// "1m", "500k", "200k", "100k", "50k", "25k", "10k", "5k", "2k".
std::string_view SheetScaleName(TSheetScale scale);
std::optional<TSheetScale> SheetScaleFromName(std::string_view name);

// The name of the sheet at the scale that holds the point (degrees, east and north
// positive). Empty for a latitude beyond ±90, a longitude beyond ±360, either not a
// number, and at scales larger than 1:1,000,000 inside the polar cap.
std::string SheetName(double lat, double lon, TSheetScale scale);

// The corners of a sheet, degrees.
struct TSheetBounds {
    double south, west, north, east;
};

// The corners of a named sheet, or the reason the name is no sheet: the part that failed
// ("1:100,000 index 145 is above 144"), or the name of the sheet published there ("at this
// latitude the sheet is P-37,38"). Names may also be written as the literature prints
// them: "P-52-V, VI", a Cyrillic row letter that looks Latin ("Р-52-23,24"), the Latin
// transliteration of the sheet letters ("N-37-4-A", "N-37-4-B-v").
bool SheetBoundsFromName(std::string_view name, TSheetBounds& bounds, std::string& reason);
