#include "LineConverter.h"

#include <algorithm>

#include "Cp1251.h"
#include "RowWriter.h"
#include "u_CoordFromStr.h"

namespace {

// A line as the code page 1251 bytes the readers expect, in text: UTF-8 where the line is
// valid UTF-8; code page 1251 where it holds no valid multi-byte UTF-8 sequence, its
// dashes read as minus signs as in window text. Otherwise the reason it cannot be read.
// A line of plain ASCII, as most are, is those bytes in either encoding: text is the line
// itself, unconverted and uncopied; else the bytes made in bytes.
TReasonCode LineBytes(std::string_view line, std::string& bytes, std::string_view& text) {
    text = line;
    if (std::all_of(line.begin(), line.end(),
                    [](char c) { return c != '\0' && static_cast<unsigned char>(c) < 0x80; }))
        return TReasonCode::None;
    if (line.find('\0') != std::string_view::npos) return TReasonCode::NulByte;
    if (!Cp1251FromUtf8(line, bytes)) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            char32_t codePoint;
            if (static_cast<unsigned char>(line[i]) >= 0x80 &&
                Utf8SequenceAt(line, i, codePoint) > 1)
                return TReasonCode::MixedEncodings;
        }
        bytes = Cp1251WithPlainDashes(line);
    }
    text = bytes;
    return TReasonCode::None;
}

}  // namespace

TLineConverter::TLineConverter(const TJob& job)
    : job_(job), converter_(job.PointConversion()), fields_(2) {}

void TLineConverter::Start(TLinePlace place, TPointRecord& record) {
    height_.reset();
    record.place = place;
    record.kept.clear();
    record.gpxPoint = nullptr;
    record.values.Reset(converter_.Conversion().to.size());
}

bool TLineConverter::ConvertLine(std::string_view line, TLinePlace place, const TRowLayout& layout,
                                 TPointRecord& record) {
    if (IsBlankLine(line) || IsCommentLine(line)) return false;
    Start(place, record);
    TReason& reason = record.values.reason;
    std::string_view text;
    reason.code = LineBytes(line, bytes_, text);
    std::size_t count = 0;
    if (!reason.Failed() && !SplitFields(text, job_.input.delimiter, fields_, count, reason_))
        reason = Reason(TReasonCode::FieldsUnreadable, {reason_});
    if (reason.Failed()) return true;
    if (count == 0) return false;  // a row of empty fields
    if (job_.input.keep) KeepFields(line, layout, record);
    const std::size_t needed =
        static_cast<std::size_t>(std::max(layout.coordinates[0], layout.coordinates[1]));
    // A row that ends before its height field has no height, as one whose field is empty;
    // without a height column, nothing is read (Start took the last point's height away).
    const std::size_t height = static_cast<std::size_t>(layout.height);
    if (!job_.input.columns && count != 2) {
        reason = Reason(TReasonCode::NotTwoFields);
    } else if (count < needed) {
        reason = Reason(TReasonCode::NoField, {std::to_string(needed)});
    } else if (job_.input.keep && count > layout.headerFields) {
        // Its last fields would have no column to go to.
        reason = Reason(TReasonCode::MoreFieldsThanHeader,
                        {std::to_string(count), std::to_string(layout.headerFields)});
    } else if (height == 0 ||
               ReadHeight(height <= count ? fields_[height - 1] : std::string_view(), record)) {
        const std::string& first = fields_[layout.coordinates[0] - 1];
        const std::string& second = fields_[layout.coordinates[1] - 1];
        if (job_.conversion.from.plane)
            ReadPlane(first, second, record);
        else
            ReadGeodetic(first, second, record);
    }
    return true;
}

// A height in metres, read as a plane coordinate is; an empty field is no height, and the
// point's outputs have none. False, with the reason, for a text that does not read.
bool TLineConverter::ReadHeight(std::string_view text, TPointRecord& record) {
    height_.reset();
    text = TrimBlanks(text);
    if (text.empty()) return true;
    double value;
    try {
        if (!TryReadPlaneCoordinate(text, value)) {
            record.values.reason = Reason(TReasonCode::HeightNotRead);
            return false;
        }
    } catch (const EOverflow&) {
        record.values.reason = Reason(TReasonCode::BeyondDoubleRange);
        return false;
    }
    height_ = value;
    return true;
}

// The line's kept fields as UTF-8 texts, whatever its encoding, so that no character
// of them is lost; a row that ends early leaves the last ones empty.
void TLineConverter::KeepFields(std::string_view line, const TRowLayout& layout,
                                TPointRecord& record) {
    std::size_t count = 0;
    if (!SplitFields(Utf8WithCp1251Bytes(line), job_.input.delimiter, keptFields_, count, reason_))
        count = 0;
    for (int position : layout.kept)
        record.kept.push_back(static_cast<std::size_t>(position) <= count
                                  ? keptFields_[position - 1]
                                  : std::string());
}

bool TLineConverter::ConvertGpxPoint(const TGpxPoint& gpxPoint, TLinePlace place,
                                     TPointRecord& record) {
    if (gpxPoint.kind == TGpxItemKind::End) return false;
    place.name = gpxPoint.name;
    Start(place, record);
    record.gpxPoint = &gpxPoint;
    if (!gpxPoint.hasLat)
        record.values.reason = Reason(TReasonCode::NoLatAttribute);
    else if (!gpxPoint.hasLon)
        record.values.reason = Reason(TReasonCode::NoLonAttribute);
    else if (!Cp1251FromUtf8(gpxPoint.lat, fields_[0]) || !Cp1251FromUtf8(gpxPoint.lon, fields_[1]))
        record.values.reason = Reason(TReasonCode::LatLonNotUtf8);
    else if (ReadGpxHeight(gpxPoint, record))
        ReadGeodetic(fields_[0], fields_[1], record);
    return true;
}

// The point's ele, where the job reads heights; a point without one has none.
bool TLineConverter::ReadGpxHeight(const TGpxPoint& gpxPoint, TPointRecord& record) {
    height_.reset();
    if (!job_.Heights()) return true;
    for (const TXmlElement& element : gpxPoint.elements)
        if (IsGpxElement(element) && element.name == "ele") return ReadHeight(element.text, record);
    return true;
}

void TLineConverter::RefuseLine(TLinePlace place, const TReason& reason, TPointRecord& record) {
    Start(place, record);
    record.values.reason = reason;
}

// Longitude first, as the window reads them.
void TLineConverter::ReadGeodetic(std::string_view lat, std::string_view lon,
                                  TPointRecord& record) {
    double latValue, lonValue;
    TAngleRefusal refusal;
    if (!CoordFromStr(lon, false, lonValue, refusal)) {
        record.values.reason = AngleReason(false, refusal);
        return;
    }
    if (!CoordFromStr(lat, true, latValue, refusal)) {
        record.values.reason = AngleReason(true, refusal);
        return;
    }
    converter_.FromGeodetic(lonValue, latValue, height_, record.values);
}

void TLineConverter::ReadPlane(std::string_view first, std::string_view second,
                               TPointRecord& record) {
    const std::string_view easting = job_.input.northingFirst ? second : first;
    const std::string_view northing = job_.input.northingFirst ? first : second;
    double x, y;
    try {
        if (!TryReadPlaneCoordinate(easting, x)) {
            record.values.reason = Reason(TReasonCode::EastingNotRead);
            return;
        }
        if (!TryReadPlaneCoordinate(northing, y)) {
            record.values.reason = Reason(TReasonCode::NorthingNotRead);
            return;
        }
    } catch (const EOverflow&) {
        record.values.reason = Reason(TReasonCode::BeyondDoubleRange);
        return;
    }
    converter_.FromPlane(x, y, height_, record.values);
}

namespace {

// A columns field's position among the header row's names.
bool FindColumn(const std::vector<std::string>& names, std::size_t count, const TFieldRef& ref,
                int& position, std::string& reason) {
    position = ref.position;
    if (ref.position > 0) return true;
    int found = 0;
    for (std::size_t j = 0; j < count; ++j)
        if (SameIgnoringCase(TrimBlanks(names[j]), ref.name)) {
            if (found) {
                reason = "column \"" + ref.name + "\" stands twice in the header row";
                return false;
            }
            found = static_cast<int>(j + 1);
        }
    if (!found) {
        reason = "no column \"" + ref.name + "\" in the header row";
        return false;
    }
    position = found;
    return true;
}

// The columns fields' positions: the two coordinates and the height where there is one.
bool FindCoordinateColumns(const std::vector<std::string>& names, std::size_t count,
                           const TJob& job, TRowLayout& layout, std::string& reason) {
    for (std::size_t i = 0; i < 2; ++i)
        if (!FindColumn(names, count, (*job.input.columns)[i], layout.coordinates[i], reason))
            return false;
    if (const std::optional<TFieldRef>& height = job.input.heightColumn) {
        if (!FindColumn(names, count, *height, layout.height, reason)) return false;
        if (layout.height == layout.coordinates[0] || layout.height == layout.coordinates[1]) {
            reason = "the height column \"" + height->name + "\" is a coordinate column";
            return false;
        }
    }
    return true;
}

// The names of the header row's other fields, a nameless one called after its position;
// false when one is given twice or is the name of an output column, which programs that
// read the output could not tell apart (letter case aside).
bool KeptColumns(const std::vector<std::string>& names, std::size_t count, const TJob& job,
                 TRowLayout& layout, std::vector<std::string>& keptNames, std::string& reason) {
    std::vector<std::string> taken;
    for (const TRowColumn& column : RowColumns(job)) taken.push_back(column.name);
    for (std::size_t j = 0; j < count; ++j) {
        const int position = static_cast<int>(j + 1);
        if (position == layout.coordinates[0] || position == layout.coordinates[1] ||
            position == layout.height)
            continue;
        std::string name(TrimBlanks(names[j]));
        if (name.empty()) name = "field_" + std::to_string(position);
        for (const std::string& other : taken)
            if (SameIgnoringCase(other, name)) {
                reason = "column \"" + name + "\" of the header row " +
                         (std::count(keptNames.begin(), keptNames.end(), other)
                              ? "stands twice"
                              : "has the name of an output column");
                return false;
            }
        taken.push_back(name);
        keptNames.push_back(name);
        layout.kept.push_back(position);
    }
    return true;
}

}  // namespace
bool LayoutFromHeader(std::string_view header, const TJob& job, TRowLayout& layout,
                      std::vector<std::string>& keptNames, std::string& reason) {
    layout = TRowLayout();
    keptNames.clear();
    if (!job.input.columns) return true;
    if (job.input.heightColumn) layout.height = job.input.heightColumn->position;
    std::vector<std::string> names;
    std::size_t count = 0;
    if (!SplitFields(Utf8WithCp1251Bytes(header), job.input.delimiter, names, count, reason)) {
        reason = "header row: " + reason;
        return false;
    }
    layout.headerFields = count;
    return FindCoordinateColumns(names, count, job, layout, reason) &&
           (!job.input.keep || KeptColumns(names, count, job, layout, keptNames, reason));
}
