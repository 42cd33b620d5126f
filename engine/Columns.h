// Output columns as one table each: a name and a writer of the row's value, read by
// the header, the CSV rows and every other format, so that a column is named once.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "CsvFields.h"

// What a column's text is, for the formats that type their values (GeoJSON, KML). An
// Integer or Real text is a number as JSON writes it too: a sign, digits and a decimal
// point (unless numbers are written with a decimal comma, which GeoJSON refuses).
enum class TColumnKind { Integer, Real, Text };

// A column's value in one row as the formats take it: the column's name and kind, and
// the text its writer wrote, empty for a value the row does not have.
struct TNamedValue {
    std::string_view name;
    TColumnKind kind;
    std::string_view text;
};

template <class Row>
struct TColumn {
    std::string name;
    TColumnKind kind = TColumnKind::Text;
    // Appends the row's value to out, nothing when the row has none.
    std::function<void(const Row& row, std::string& out)> write;
};

// The column names separated by the delimiter, as names of a header line (a kept name may
// need quotes), and the line end.
template <class Column>
std::string CsvHeader(const std::vector<Column>& columns, char delimiter) {
    std::string header;
    bool first = true;
    for (const auto& column : columns) {
        if (!first) header += OutputDelimiter(delimiter);
        first = false;
        AppendCsvName(header, column.name, delimiter);
    }
    return header + '\n';
}

// The row's values as fields that SplitFields reads back, and the line end; cell is the
// caller's scratch text, kept so that writing allocates nothing. A number is written in
// place, unscanned: it needs quotes only when its decimal comma is the delimiter, and
// then it is quoted where it stands. Every number of every row comes here.
template <class Column, class Row>
void AppendCsvRow(const std::vector<Column>& columns, const Row& row, char delimiter,
                  std::string& cell, std::string& out) {
    const char separator = OutputDelimiter(delimiter);
    // Beside digits a number holds only a sign and a decimal point or comma, and neither
    // "-" nor "." can be the delimiter.
    const bool numbersMeetTheDelimiter = separator == ',';
    bool first = true;
    for (const auto& column : columns) {
        if (!first) out += separator;
        first = false;
        if (column.kind != TColumnKind::Text) {
            const std::size_t start = out.size();
            column.write(row, out);
            if (numbersMeetTheDelimiter && out.find(',', start) != std::string::npos) {
                cell.assign(out, start);
                out.resize(start);
                AppendCsvField(out, cell, delimiter);
            }
            continue;
        }
        cell.clear();
        column.write(row, cell);
        AppendCsvField(out, cell, delimiter);
    }
    out += '\n';
}
