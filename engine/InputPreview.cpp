#include "InputPreview.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Cp1251.h"
#include "CsvFields.h"
#include "GpxFile.h"
#include "LineReader.h"
#include "Proj4.h"
#include "SystemFiles.h"
#include "u_CoordFromStr.h"

namespace {

// The delimiters a preview tries, in the order that wins a tie: a spreadsheet's copied
// cells, then its CSV, then the comma of the pairs that map sites show.
constexpr char kDelimiters[] = {'\t', ';', ','};

// The usual names of a column, in English and Russian, lower case.
using TNames = std::vector<std::u32string>;
const TNames kLatNames = {U"lat", U"latitude", U"b", U"широта", U"шир"};
const TNames kLonNames = {U"lon", U"long", U"lng", U"longitude", U"l", U"долгота", U"долг"};
const TNames kNorthingNames = {U"northing", U"north", U"север"};
const TNames kEastingNames = {U"easting", U"east", U"восток"};
const TNames kNameNames = {U"name", U"название", U"имя", U"номер", U"point", U"пункт"};

// A header name's leading word in lower case ("Широта (B)" is "широта", "lat_deg" is
// "lat"): the Latin and Cyrillic letters up to the first other character.
std::u32string NameKey(std::string_view name) {
    std::u32string key;
    name = TrimBlanks(name);
    for (std::size_t i = 0; i < name.size();) {
        char32_t c;
        const std::size_t length = Utf8SequenceAt(name, i, c);
        if (length == 0) break;
        if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
        if (c >= 0x410 && c <= 0x42F) c += 0x20;  // А-Я
        if (c == 0x401) c = 0x451;                // Ё
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 0x430 && c <= 0x451);
        if (!letter) break;
        key += c;
        i += length;
    }
    return key;
}

// The position from 1 of the first name whose key is one of keys; 0 for none.
int FindName(const std::vector<std::string>& names, const TNames& keys) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (std::find(keys.begin(), keys.end(), NameKey(names[i])) != keys.end())
            return static_cast<int>(i + 1);
    return 0;
}

bool HasDigit(std::string_view field) {
    return std::any_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A field that is a plain number written with a decimal comma: "55,7558", "-7413462,16".
bool HasDecimalComma(std::string_view field) {
    field = TrimBlanks(field);
    const std::size_t comma = field.find(',');
    if (comma == std::string_view::npos || comma == 0 || comma + 1 >= field.size()) return false;
    const auto digits = [](std::string_view part) {
        return !part.empty() &&
               std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    std::string_view whole = field.substr(0, comma);
    if (whole.front() == '-' || whole.front() == '+') whole.remove_prefix(1);
    return digits(whole) && digits(field.substr(comma + 1));
}

// A field's value when it is a plain number (decimal point or comma); nothing for an
// angle written with degrees and minutes, or text.
std::optional<double> PlainNumber(std::string_view field) {
    std::string text(TrimBlanks(field));
    std::replace(text.begin(), text.end(), ',', '.');
    // A leading plus sign is taken; from_chars itself reads only a minus.
    const std::size_t sign = !text.empty() && text.front() == '+' ? 1 : 0;
    if (text.size() == sign || (sign == 1 && text[1] == '-')) return std::nullopt;
    double value = 0;
    const char* const last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data() + sign, last, value);
    if (error != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The lines of the head that hold a point or a header (not blanks, not comments), as
// UTF-8, and the encoding they are written in.
std::vector<std::string> HeadLines(const std::string& head, bool wholeInput, std::size_t count,
                                   TTextEncoding& encoding) {
    const auto bytes = [&head](std::size_t i) { return static_cast<unsigned char>(head[i]); };
    encoding = TTextEncoding::Ascii;
    if (head.size() >= 2 && bytes(0) == 0xFF && bytes(1) == 0xFE) encoding = TTextEncoding::Utf16LE;
    if (head.size() >= 2 && bytes(0) == 0xFE && bytes(1) == 0xFF) encoding = TTextEncoding::Utf16BE;
    const bool utf16 = encoding != TTextEncoding::Ascii;
    TTextSource source(head);
    TLineReader reader(source);
    std::vector<std::string> lines;
    std::string line;
    bool truncated = false;
    while (lines.size() <= count && reader.Next(line, truncated)) {
        if (IsBlankLine(line) || IsCommentLine(line)) continue;
        std::string unused;
        const bool high = std::any_of(line.begin(), line.end(),
                                      [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
        if (high && !utf16)
            encoding = Cp1251FromUtf8(line, unused) && encoding != TTextEncoding::Cp1251
                           ? TTextEncoding::Utf8
                           : TTextEncoding::Cp1251;
        lines.push_back(Utf8WithCp1251Bytes(line));
    }
    // The head may end inside its last line, which then is no row of the input.
    if (!wholeInput && reader.BytesRead() >= head.size() && lines.size() > 1 &&
        lines.size() <= count)
        lines.pop_back();
    return lines;
}

std::vector<std::string> Fields(const std::string& line, char delimiter) {
    std::vector<std::string> fields;
    std::size_t count = 0;
    std::string reason;
    if (!SplitFields(line, delimiter, fields, count, reason)) return {line};
    fields.resize(count);
    for (std::string& field : fields) field = std::string(TrimBlanks(field));
    return fields;
}

// The delimiter that splits the most lines into two fields or more.
char FindDelimiter(const std::vector<std::string>& lines) {
    char best = ';';
    std::size_t bestLines = 0;
    for (char delimiter : kDelimiters) {
        std::size_t split = 0;
        for (const std::string& line : lines) split += Fields(line, delimiter).size() >= 2;
        if (split > bestLines) best = delimiter, bestLines = split;
    }
    return best;
}

// A first row that holds no digit where the second row holds numbers names the fields.
bool FindHeader(const std::vector<std::vector<std::string>>& rows) {
    if (rows.empty()) return false;
    const auto& first = rows[0];
    if (rows.size() == 1) return std::none_of(first.begin(), first.end(), HasDigit);
    const auto& second = rows[1];
    for (std::size_t i = 0; i < std::min(first.size(), second.size()); ++i)
        if (HasDigit(second[i]) && !HasDigit(first[i])) return true;
    return false;
}

void GuessFromNames(const std::vector<std::string>& names, TFieldGuess& guess) {
    const int lat = FindName(names, kLatNames), lon = FindName(names, kLonNames);
    int northing = FindName(names, kNorthingNames), easting = FindName(names, kEastingNames);
    guess.name = FindName(names, kNameNames);
    if (lat && lon) {
        guess = {TGuessBasis::Names, false, false, false, {lat, lon}, guess.name};
        return;
    }
    // X and Y: the northing and the easting in a Russian surveyor's file, the other way
    // round in a GIS program's; taken as the surveyor writes them until the values tell.
    const bool xy = !(northing && easting);
    if (xy) {
        northing = FindName(names, {U"x"});
        easting = FindName(names, {U"y"});
    }
    if (!northing || !easting) return;
    const bool northingFirst = northing < easting;
    guess = {
        TGuessBasis::Names,
        true,
        northingFirst,
        xy,
        northingFirst ? TFieldPositions{northing, easting} : TFieldPositions{easting, northing},
        guess.name};
}

// The first two fields of the first row that hold numbers, as a job reads them: latitude
// and longitude (swapped when only that order fits their ranges), or a plane pair whose
// order the values must settle.
void GuessFromValues(const std::vector<std::string>& row, TFieldGuess& guess) {
    std::vector<int> numeric;
    for (std::size_t i = 0; i < row.size() && numeric.size() < 2; ++i)
        if (HasDigit(row[i])) numeric.push_back(static_cast<int>(i + 1));
    if (numeric.size() < 2) return;
    const auto first = PlainNumber(row[numeric[0] - 1]), second = PlainNumber(row[numeric[1] - 1]);
    const bool plane = first && second && std::fabs(*first) > 360 && std::fabs(*second) > 360;
    const bool lonFirst =
        !plane && first && second && std::fabs(*first) > 90 && std::fabs(*second) <= 90;
    guess.basis = lonFirst ? TGuessBasis::Values : TGuessBasis::Positions;
    guess.plane = plane;
    guess.orderUnknown = plane;
    guess.coordinates = lonFirst ? TFieldPositions{numeric[1], numeric[0]}
                                 : TFieldPositions{numeric[0], numeric[1]};
}

TInputPreview PreviewGpx(const std::string& head, std::size_t maxRows) {
    TInputPreview preview;
    preview.format = TInputFormat::Gpx;
    preview.encoding = TTextEncoding::Utf8;
    preview.names = {"name", "lat", "lon"};
    TTextSource source(head);
    TGpxReader reader(source);
    std::vector<TGpxPoint> points;
    while (points.size() < maxRows && reader.Next(points)) {
    }
    for (std::size_t i = 0; i < std::min(points.size(), maxRows); ++i)
        if (points[i].kind != TGpxItemKind::End)
            preview.rows.push_back({points[i].name, points[i].lat, points[i].lon});
    preview.header = true;
    preview.guess = {TGuessBasis::Names, false, false, false, {2, 3}, 1};
    return preview;
}

bool LooksLikeXml(const std::string& head) {
    std::size_t start = head.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (start < head.size() &&
           std::string_view(" \t\r\n").find(head[start]) != std::string::npos)
        ++start;
    return head.compare(start, 5, "<?xml") == 0 || head.compare(start, 4, "<gpx") == 0;
}

}  // namespace

bool ReadInputHead(const std::string& name, std::size_t bytes, std::string& head, bool& whole,
                   std::string& message) {
    std::string reason;
    std::FILE* file = OpenInputFile(name, reason);
    if (!file) {
        message = "cannot read " + name + ": " + reason;
        return false;
    }
    head.resize(bytes + 1);
    const std::size_t read = std::fread(head.data(), 1, head.size(), file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        message = "cannot read " + name + ": " + std::strerror(EIO);
        return false;
    }
    whole = read <= bytes;
    head.resize(std::min(read, bytes));
    return true;
}

TInputPreview PreviewLines(const std::string& head, bool wholeInput, std::size_t maxRows,
                           char delimiter, bool header) {
    TInputPreview preview;
    const std::vector<std::string> lines = HeadLines(head, wholeInput, maxRows, preview.encoding);
    preview.delimiter = delimiter;
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : lines) rows.push_back(Fields(line, delimiter));
    preview.header = header;
    if (header && !rows.empty()) {
        preview.names = rows.front();
        rows.erase(rows.begin());
    }
    if (rows.size() > maxRows) rows.resize(maxRows);
    for (const auto& row : rows)
        preview.decimalComma |=
            delimiter != ',' && std::any_of(row.begin(), row.end(), HasDecimalComma);
    if (header) GuessFromNames(preview.names, preview.guess);
    if (preview.guess.basis == TGuessBasis::None && !rows.empty())
        GuessFromValues(rows.front(), preview.guess);
    preview.rows = std::move(rows);
    return preview;
}

TInputPreview PreviewInput(const std::string& head, bool wholeInput, std::size_t maxRows) {
    if (LooksLikeXml(head)) return PreviewGpx(head, maxRows);
    TTextEncoding encoding;
    const std::vector<std::string> lines = HeadLines(head, wholeInput, maxRows, encoding);
    const char delimiter = FindDelimiter(lines);
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : lines) rows.push_back(Fields(line, delimiter));
    return PreviewLines(head, wholeInput, maxRows, delimiter, FindHeader(rows));
}

namespace {

// How many of the rows convert as plane pairs with their fields in this order.
std::size_t ConvertingRows(TPointConverter& converter, const TInputPreview& preview,
                           TFieldPositions fields, bool northingFirst) {
    std::size_t converting = 0;
    TConvertedValues values;
    for (const auto& row : preview.rows) {
        const auto at = [&row](int position) {
            return static_cast<std::size_t>(position) <= row.size() ? row[position - 1]
                                                                    : std::string();
        };
        std::string first = Cp1251WithPlainDashes(at(fields[0])),
                    second = Cp1251WithPlainDashes(at(fields[1]));
        if (northingFirst) std::swap(first, second);
        double easting, northing;
        try {
            if (!TryReadPlaneCoordinate(first, easting) ||
                !TryReadPlaneCoordinate(second, northing))
                continue;
        } catch (const EOverflow&) {
            continue;
        }
        converter.FromPlane(easting, northing, values);
        converting += !values.Failed();
    }
    return converting;
}

}  // namespace

void SettlePlaneOrder(const TJob& job, TInputPreview& preview) {
    TFieldGuess& guess = preview.guess;
    if (!guess.plane || !guess.orderUnknown || preview.rows.empty() || !job.conversion.from.plane)
        return;
    try {
        LoadProjLibrary(ProjLibFileName, true);
        TPointConverter converter(job.PointConversion());
        const std::size_t all = preview.rows.size();
        // The same two fields with their parts the other way round.
        const bool asGuessed =
            ConvertingRows(converter, preview, guess.coordinates, guess.northingFirst) == all;
        const bool other =
            ConvertingRows(converter, preview, guess.coordinates, !guess.northingFirst) == all;
        if (asGuessed == other) return;
        guess.orderUnknown = false;
        if (asGuessed) return;
        guess.basis = TGuessBasis::Values;
        guess.northingFirst = !guess.northingFirst;
    } catch (const EOSError&) {
        // Without the projection library nothing converts: the order stays to be asked.
    }
}
