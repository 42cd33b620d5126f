// Sheet names in integer units of the smallest sheet, the 1:2,000 one: 1/144° of
// latitude and 1/96° of longitude. Every sheet border is a whole number of units, and
// the unit of a point is found exactly (not from a rounded product), so no border
// depends on rounding. In these units every sheet is as many units high as it is wide.
//
// The rules follow the Soviet and Russian system of sheet lines and names ("разграфка и
// номенклатура топографических карт"), as set out for example in the lecture notes at
// http://4-i-5.ru/text-3/page-1-ref-64738.php and http://3-net.ru/sign/sign-100335.php:
// rows A..V from the equator, 6° columns from 180°, the grid and the indices of each
// scale, and "north of 60° all scales are published as sheets doubled in longitude,
// north of 76° quadrupled, except 1:200,000, tripled; such a sheet is named by its
// western ordinary sheet followed by the last indices of the others: P-52-V,VI,
// P-52-23,24".
//
// Two rules are this project's own, because those sources do not give them:
// - A joined sheet never joins more sheets than its parent has columns (1:500,000,
//   1:50,000, 1:25,000 and 1:10,000 are at most doubled, Q-38-1-А,Б), so that every name
//   stays inside one sheet of the next smaller scale and can be read back to its corners.
// - Southern sheets carry " (Ю.П.)" (I-56 (Ю.П.)) and their cells are numbered from the
//   north-west corner as in the north, so that one rule names every cell. Other forms are
//   in use: a leading S ("SI-56"), or numbering from the equator.
#include "Nomenclature.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr long kUnitsPerLatDegree = 144, kUnitsPerLonDegree = 96;
constexpr long kMillionSize = 576;  // units of a 1:1,000,000 sheet: 4° high, 6° wide
constexpr long kLonUnits = 360 * kUnitsPerLonDegree;
constexpr long kLonUnitsWestOfGreenwich = 180 * kUnitsPerLonDegree;
constexpr long kColumns = 60;
constexpr int kRows = 22;                                     // A..V; beyond, the polar cap
constexpr int kDoubledFromRow = 15, kQuadrupledFromRow = 19;  // P (60°), T (76°)
constexpr std::string_view kSouthSuffix = " (Ю.П.)";
constexpr std::string_view kPolarCap = "Z";

enum class IndexForm { Capital, Small, Roman, Arabic, Bracketed, BracketedLetter };

struct Grid {
    long n;  // cells per side
    IndexForm index;
};

struct Levels {
    std::array<Grid, 4> grids;
    int count;
};

// The grids from the 1:1,000,000 sheet down to a scale.
Levels LevelsOf(TSheetScale scale) {
    constexpr Grid k100{12, IndexForm::Arabic}, k50{2, IndexForm::Capital},
        k25{2, IndexForm::Small}, k10{2, IndexForm::Arabic}, k5{16, IndexForm::Bracketed},
        k2{3, IndexForm::BracketedLetter};
    switch (scale) {
        case TSheetScale::S1m:
            return {{}, 0};
        case TSheetScale::S500k:
            return {{Grid{2, IndexForm::Capital}}, 1};
        case TSheetScale::S200k:
            return {{Grid{6, IndexForm::Roman}}, 1};
        case TSheetScale::S100k:
            return {{k100}, 1};
        case TSheetScale::S50k:
            return {{k100, k50}, 2};
        case TSheetScale::S25k:
            return {{k100, k50, k25}, 3};
        case TSheetScale::S10k:
            return {{k100, k50, k25, k10}, 4};
        case TSheetScale::S5k:
            return {{k100, k5}, 2};
        case TSheetScale::S2k:
            return {{k100, k5, k2}, 3};
    }
    return {{}, 0};
}

constexpr std::string_view kCapitals[] = {"А", "Б", "В", "Г"};
constexpr std::string_view kSmalls[] = {"а", "б", "в", "г", "д", "е", "ж", "з", "и"};
constexpr std::string_view kRomans[] = {
    "I",      "II",   "III", "IV",   "V",     "VI",     "VII",   "VIII", "IX",
    "X",      "XI",   "XII", "XIII", "XIV",   "XV",     "XVI",   "XVII", "XVIII",
    "XIX",    "XX",   "XXI", "XXII", "XXIII", "XXIV",   "XXV",   "XXVI", "XXVII",
    "XXVIII", "XXIX", "XXX", "XXXI", "XXXII", "XXXIII", "XXXIV", "XXXV", "XXXVI"};
constexpr std::string_view kScaleNames[] = {"1m",  "500k", "200k", "100k", "50k",
                                            "25k", "10k",  "5k",   "2k"};

// Appends the index of the cell at a 0-based position of its grid, as written.
void AppendIndex(std::string& name, IndexForm index, long position) {
    switch (index) {
        case IndexForm::Capital:
            name.append(kCapitals[position]);
            return;
        case IndexForm::Small:
        case IndexForm::BracketedLetter:
            name.append(kSmalls[position]);
            return;
        case IndexForm::Roman:
            name.append(kRomans[position]);
            return;
        case IndexForm::Arabic:
        case IndexForm::Bracketed: {
            char digits[8];
            char* end = std::to_chars(digits, digits + sizeof digits, position + 1).ptr;
            name.append(digits, static_cast<std::size_t>(end - digits));
            return;
        }
    }
}

std::string IndexText(IndexForm index, long position) {
    std::string text;
    AppendIndex(text, index, position);
    return text;
}

long FloorDiv(long a, long b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// floor(value * factor) exactly: the product is rounded, but a fused multiply-add gives
// the exact sign of its distance to a whole number, which corrects the rounding.
long ExactFloor(double value, double factor) {
    double floored = std::floor(value * factor);
    if (std::fma(value, factor, -floored) < 0) floored -= 1;
    if (std::fma(value, factor, -(floored + 1)) >= 0) floored += 1;
    return static_cast<long>(floored);
}

// A point this close south or west of a border belongs to the sheet beyond it, as one on
// the border does, so that a border typed in minutes and seconds ("55 40" reads as
// 55.666666666666664) is the border.
constexpr double kBorderTolerance = 1e-9;  // degrees

// The unit that holds value: ExactFloor, moved to the next unit when the value lies within
// kBorderTolerance of it (the fused multiply-add rounds the distance once).
long UnitOf(double value, double factor) {
    const long unit = ExactFloor(value, factor);
    const double toNext = std::fma(-value, factor, static_cast<double>(unit + 1));
    return toNext <= kBorderTolerance * factor ? unit + 1 : unit;
}

// A point in units: latitude from the equator (signed), longitude from 180° west.
struct Units {
    long lat, lon;
};

// Longitudes of the next turn of the globe wrap round in whole units, so that no sum of
// degrees is rounded.
bool UnitsOf(double lat, double lon, Units& units) {
    if (!(std::fabs(lat) <= 90) || !(std::fabs(lon) <= 360)) return false;
    units.lat = UnitOf(lat, kUnitsPerLatDegree);
    // The equator itself is southern, as the plane coordinates of latitude 0 are.
    if (lat <= 0 && units.lat >= 0) units.lat = -1;
    const long lonUnits = UnitOf(lon, kUnitsPerLonDegree) + kLonUnitsWestOfGreenwich;
    units.lon = (lonUnits % kLonUnits + kLonUnits) % kLonUnits;
    return true;
}

void AppendJoined(std::string& name, IndexForm index, long first, long joined) {
    for (long k = 0; k < joined; ++k) {
        if (k) name += ',';
        AppendIndex(name, index, first + k);
    }
}

// How many ordinary sheets of a grid of n columns a published sheet joins at a row.
long JoinedSheets(TSheetScale scale, long n, int row) {
    if (scale == TSheetScale::S5k || scale == TSheetScale::S2k || row < kDoubledFromRow) return 1;
    const long wanted = row < kQuadrupledFromRow ? 2 : scale == TSheetScale::S200k ? 3 : 4;
    return std::min(wanted, n);
}

// The cell of a sheet: its south-west corner and its size, in units.
struct Cell {
    long south, west, size;
};

}  // namespace

std::string_view SheetScaleName(TSheetScale scale) { return kScaleNames[static_cast<int>(scale)]; }

std::optional<TSheetScale> SheetScaleFromName(std::string_view name) {
    for (int scale = 0; scale < SheetScaleCount; ++scale)
        if (kScaleNames[scale] == name) return static_cast<TSheetScale>(scale);
    return std::nullopt;
}

std::string SheetName(double lat, double lon, TSheetScale scale) {
    Units units;
    if (!UnitsOf(lat, lon, units)) return {};
    const long millionRow = FloorDiv(units.lat, kMillionSize);
    const bool south = millionRow < 0;
    const int row = static_cast<int>(south ? -millionRow - 1 : millionRow);
    const std::string suffix = south ? std::string(kSouthSuffix) : std::string();
    if (row >= kRows) return scale == TSheetScale::S1m ? std::string(kPolarCap) + suffix : "";

    const long column = units.lon / kMillionSize;
    const Levels levels = LevelsOf(scale);
    const long joinedColumns = levels.count == 0 ? JoinedSheets(scale, kColumns, row) : 1;
    std::string name;
    name += static_cast<char>('A' + row);
    name += '-';
    AppendJoined(name, IndexForm::Arabic, column - column % joinedColumns, joinedColumns);

    Cell cell{millionRow * kMillionSize, column * kMillionSize, kMillionSize};
    for (int level = 0; level < levels.count; ++level) {
        const Grid grid = levels.grids[level];
        const long size = cell.size / grid.n;
        const long rowFromNorth = grid.n - 1 - (units.lat - cell.south) / size;
        const long col = (units.lon - cell.west) / size;
        const bool last = level + 1 == levels.count;
        const long joined = last ? JoinedSheets(scale, grid.n, row) : 1;
        if (grid.index == IndexForm::BracketedLetter) {
            name.back() = '-';  // "(180)" becomes "(180-и)"
        } else {
            name += grid.index == IndexForm::Bracketed ? "-(" : "-";
        }
        AppendJoined(name, grid.index, rowFromNorth * grid.n + col - col % joined, joined);
        if (grid.index == IndexForm::Bracketed || grid.index == IndexForm::BracketedLetter)
            name += ')';
        cell = {cell.south + (grid.n - 1 - rowFromNorth) * size, cell.west + col * size, size};
    }
    return name + suffix;
}

namespace {

bool Take(std::string_view& text, std::string_view prefix) {
    if (text.substr(0, prefix.size()) != prefix) return false;
    text.remove_prefix(prefix.size());
    return true;
}

// The written form of an index at the front of text: a number without leading zeros,
// a run of Roman digits, or one Cyrillic letter (two bytes of UTF-8).
std::string_view IndexToken(std::string_view text, IndexForm index) {
    constexpr std::string_view kDigits = "0123456789", kRomanDigits = "IVX";
    constexpr std::size_t kCyrillicLetter = 2;
    switch (index) {
        case IndexForm::Arabic:
        case IndexForm::Bracketed:
            return text.substr(0, text.substr(0, 1) == "0" ? 0 : text.find_first_not_of(kDigits));
        case IndexForm::Roman:
            return text.substr(0, text.find_first_not_of(kRomanDigits));
        default:
            return text.substr(0, kCyrillicLetter);
    }
}

// Why a token is no index of a grid of cells: "145 is above 144", "Д is not А to Г".
std::string NoIndex(std::string_view token, IndexForm index, long cells) {
    if (token.empty()) return "no index where one belongs";
    const std::string quoted(token);
    long value = 0;
    const bool number = index == IndexForm::Arabic || index == IndexForm::Bracketed;
    if (number &&
        std::from_chars(token.data(), token.data() + token.size(), value).ec == std::errc() &&
        value > cells)
        return "index " + quoted + " is above " + std::to_string(cells);
    return "index " + quoted + " is not " + IndexText(index, 0) + " to " +
           IndexText(index, cells - 1);
}

// Reads a comma list of indices of one kind ("23,24", "А,Б", "V,VI") at the front of
// text: the 0-based position of the first and how many there are, each following the
// one before; else the reason.
bool ReadIndices(std::string_view& text, IndexForm index, long cells, long& first, long& count,
                 std::string& reason) {
    for (count = 0;; ++count) {
        const std::string_view token = IndexToken(text, index);
        long position = 0;
        while (position < cells && (token.empty() || IndexText(index, position) != token))
            ++position;
        if (position == cells) {
            // The reason quotes what stands there, up to the next separator.
            reason = NoIndex(text.substr(0, text.find_first_of(",-()")), index, cells);
            return false;
        }
        if (count > 0 && position != first + count) {
            reason = "joined indices that do not follow each other";
            return false;
        }
        if (count == 0) first = position;
        text.remove_prefix(token.size());
        if (!Take(text, ",")) {
            ++count;
            return true;
        }
    }
}

// What a name says: its scale, its cell in units and how many cells wide it is.
struct ParsedName {
    TSheetScale scale = TSheetScale::S1m;
    Cell cell{};
    long width = 1;
};

// The grid that follows the 1:1,000,000 columns, known by the kind of its first index.
std::optional<TSheetScale> FirstLevelScale(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (std::isdigit(static_cast<unsigned char>(text.front()))) return TSheetScale::S100k;
    if (std::string_view("IVX").find(text.front()) != std::string_view::npos)
        return TSheetScale::S200k;
    for (std::string_view capital : kCapitals)
        if (text.substr(0, capital.size()) == capital) return TSheetScale::S500k;
    return std::nullopt;
}

// The scales below 1:100,000, by what follows its number.
std::optional<TSheetScale> NextScale(TSheetScale scale, std::string_view text) {
    switch (scale) {
        case TSheetScale::S100k:
            return text.substr(0, 2) == "-("  ? TSheetScale::S5k
                   : text.substr(0, 1) == "-" ? std::optional(TSheetScale::S50k)
                                              : std::nullopt;
        case TSheetScale::S50k:
            return text.substr(0, 1) == "-" ? std::optional(TSheetScale::S25k) : std::nullopt;
        case TSheetScale::S25k:
            return text.substr(0, 1) == "-" ? std::optional(TSheetScale::S10k) : std::nullopt;
        case TSheetScale::S5k:
            return text.substr(0, 1) == "-" ? std::optional(TSheetScale::S2k) : std::nullopt;
        default:
            return std::nullopt;
    }
}

// The scales as reasons name them.
constexpr std::string_view kScaleLabels[] = {"1:1,000,000", "1:500,000", "1:200,000",
                                             "1:100,000",   "1:50,000",  "1:25,000",
                                             "1:10,000",    "1:5,000",   "1:2,000"};
std::string Label(TSheetScale scale) {
    return std::string(kScaleLabels[static_cast<int>(scale)]) + ' ';
}

bool Refuse(std::string& reason, std::string text) {
    reason = std::move(text);
    return false;
}

// A name's structure, the polar cap aside; the cell is that of its first index. On
// false, reason names the part that failed.
bool ParseName(std::string_view text, bool south, ParsedName& parsed, std::string& reason) {
    if (text.empty() || text.front() < 'A' || text.front() >= 'A' + kRows)
        return Refuse(reason, "no row letter A to V first");
    const long row = text.front() - 'A';
    text.remove_prefix(1);
    long column, columns;
    if (!Take(text, "-")) return Refuse(reason, "no '-' after the row letter");
    if (!ReadIndices(text, IndexForm::Arabic, kColumns, column, columns, reason))
        return Refuse(reason, Label(TSheetScale::S1m) + reason);
    const long millionRow = south ? -row - 1 : row;
    parsed = {TSheetScale::S1m,
              {millionRow * kMillionSize, column * kMillionSize, kMillionSize},
              columns};
    std::optional<TSheetScale> next = text.empty() ? std::nullopt : FirstLevelScale(text.substr(1));
    if (text == "-") return Refuse(reason, "nothing after the last '-'");
    if (!text.empty() && (!Take(text, "-") || !next))
        return Refuse(reason, "no index of a larger scale at " + std::string(text));
    int level = 0;
    while (next) {
        if (parsed.width > 1) return Refuse(reason, "only the last index may join sheets");
        const Grid grid = LevelsOf(*next).grids[level++];
        if (grid.index == IndexForm::Bracketed)
            Take(text, "-(");
        else
            Take(text, "-");
        long position = 0, count = 0;
        if (!ReadIndices(text, grid.index, grid.n * grid.n, position, count, reason))
            return Refuse(reason, Label(*next) + reason);
        if (grid.index == IndexForm::Bracketed || grid.index == IndexForm::BracketedLetter) {
            if (count > 1) return Refuse(reason, Label(*next) + "plans are never joined");
            if (grid.index == IndexForm::BracketedLetter && !Take(text, ")"))
                return Refuse(reason, "no ')' after the " + Label(*next) + "index");
        }
        const long size = parsed.cell.size / grid.n;
        const long rowFromNorth = position / grid.n, col = position % grid.n;
        if (col + count > grid.n)
            return Refuse(reason, Label(*next) + "sheets joined across a row");
        parsed.cell = {parsed.cell.south + (grid.n - 1 - rowFromNorth) * size,
                       parsed.cell.west + col * size, size};
        parsed.scale = *next;
        parsed.width = count;
        next = NextScale(*next, text);
        if (parsed.scale == TSheetScale::S5k && !next && !Take(text, ")"))
            return Refuse(reason, "no ')' after the " + Label(parsed.scale) + "index");
    }
    return text.empty() || Refuse(reason, "text after the name: " + std::string(text));
}

// A name as the literature also prints it, in the standard's form: no blank after a
// comma ("P-52-V, VI"), a Latin row letter for a Cyrillic one that looks the same
// ("Р-52-23,24"), and Cyrillic sheet letters for their Latin transliterations
// ("N-37-4-A", "N-37-4-B-v": А Б В Г and а б в г as A B V G, a b v g; at 1:500,000 a V
// stays the Roman 1:200,000 index).
std::string StandardForm(std::string_view name) {
    static constexpr std::pair<std::string_view, char> kLookAlikes[] = {
        {"А", 'A'}, {"В", 'B'}, {"С", 'C'}, {"Е", 'E'}, {"Н", 'H'},
        {"К", 'K'}, {"М", 'M'}, {"О", 'O'}, {"Р", 'P'}, {"Т", 'T'}};
    std::string text;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (!(name[i] == ' ' && i > 0 && name[i - 1] == ',')) text += name[i];
    for (const auto& [cyrillic, latin] : kLookAlikes)
        if (text.compare(0, cyrillic.size(), cyrillic) == 0)
            text.replace(0, cyrillic.size(), 1, latin);
    // The parts between '-': row, column, then the indices of the larger scales.
    std::vector<std::string> parts;
    for (std::size_t from = 0;;) {
        const std::size_t dash = text.find('-', from);
        parts.push_back(text.substr(from, dash - from));
        if (dash == std::string::npos) break;
        from = dash + 1;
    }
    const auto transliterate = [](std::string& part, std::string_view latin,
                                  const std::string_view* cyrillic) {
        std::string out;
        for (std::size_t from = 0;;) {
            const std::size_t comma = part.find(',', from);
            const std::string token = part.substr(from, comma - from);
            const std::size_t letter = token.size() == 1 ? latin.find(token[0]) : std::string::npos;
            out += letter == std::string::npos ? token : std::string(cyrillic[letter]);
            if (comma == std::string::npos) break;
            out += ',';
            from = comma + 1;
        }
        part = out;
    };
    const bool hundred = parts.size() > 2 && !parts[2].empty() &&
                         std::isdigit(static_cast<unsigned char>(parts[2][0]));
    if (parts.size() > 2 && !hundred) transliterate(parts[2], "AB G", kCapitals);
    const bool letters = hundred && parts.size() > 3 && parts[3].substr(0, 1) != "(";
    if (letters) transliterate(parts[3], "ABVG", kCapitals);
    if (letters && parts.size() > 4) transliterate(parts[4], "abvg", kSmalls);
    std::string joined = parts[0];
    for (std::size_t k = 1; k < parts.size(); ++k) joined += '-' + parts[k];
    return joined;
}

}  // namespace

bool SheetBoundsFromName(std::string_view typed, TSheetBounds& bounds, std::string& reason) {
    reason = "not a sheet name";
    const std::string name = StandardForm(typed);
    std::string_view text = name;
    const bool south = text.size() > kSouthSuffix.size() &&
                       text.substr(text.size() - kSouthSuffix.size()) == kSouthSuffix;
    if (south) text.remove_suffix(kSouthSuffix.size());
    if (text == kPolarCap) {
        const double edge = kRows * 4;
        bounds = south ? TSheetBounds{-90, -180, -edge, 180} : TSheetBounds{edge, -180, 90, 180};
        return true;
    }
    ParsedName parsed;
    if (!ParseName(text, south, parsed, reason)) return false;
    const Cell& cell = parsed.cell;
    bounds = {static_cast<double>(cell.south) / kUnitsPerLatDegree,
              static_cast<double>(cell.west) / kUnitsPerLonDegree - 180,
              static_cast<double>(cell.south + cell.size) / kUnitsPerLatDegree,
              static_cast<double>(cell.west + cell.size * parsed.width) / kUnitsPerLonDegree - 180};
    // The sheets joined at a latitude are fixed: a name must be the one published there,
    // as its first sheet shows.
    const std::string published =
        SheetName((bounds.south + bounds.north) / 2,
                  static_cast<double>(cell.west * 2 + cell.size) / (2 * kUnitsPerLonDegree) - 180,
                  parsed.scale);
    if (published != name) {
        reason = "at this latitude the sheet is " + published;
        return false;
    }
    reason.clear();
    return true;
}
