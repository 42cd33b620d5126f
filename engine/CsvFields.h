// The fields of a line as spreadsheets write them: separated by one delimiter, a field
// that begins with '"' quoted up to its closing '"', a doubled '""' inside standing for
// one quote.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The delimiter chosen when none is given: input fields are split at ';' or a tab,
// output is written with ';'.
inline constexpr char kAnyDelimiter = '\0';

// Whether a chosen delimiter can separate fields: a tab, or a punctuation character that no
// coordinate text holds (not . + - " ' #).
bool DelimiterAllowed(char delimiter);
inline constexpr const char* kDelimiterRule =
    "one punctuation character other than . + - \" ' #, or tab";

// The character that separates output columns for a chosen delimiter.
constexpr char OutputDelimiter(char delimiter) {
    return delimiter == kAnyDelimiter ? ';' : delimiter;
}

// Splits line into fields, dropping empty trailing ones (a spreadsheet row ending in
// ";;"). False, with the reason, for a quote that is not closed or is followed by text.
// fields keeps its strings from call to call, so that reading allocates nothing.
bool SplitFields(std::string_view line, char delimiter, std::vector<std::string>& fields,
                 std::size_t& count, std::string& reason);

// text without the blanks and tabs around it.
std::string_view TrimBlanks(std::string_view text);

// Whether two names are the same but for the letter case of their ASCII letters, as
// column names, encodings and the programs that read them compare them.
bool SameIgnoringCase(std::string_view a, std::string_view b);

// Lines that hold no point: blanks and tabs only, or a comment ('#' first after them).
bool IsBlankLine(std::string_view line);
bool IsCommentLine(std::string_view line);

// Whether a line that is no comment ends inside a quoted field, as a spreadsheet writes a
// cell that holds a line break: the record goes on in the next line.
bool EndsInsideQuotes(std::string_view line, char delimiter);

// text appended as a field that SplitFields reads back: quoted when it holds the
// delimiter, a quote or a line end.
void AppendCsvField(std::string& out, std::string_view text, char delimiter);
// A column's name appended as a field of the header line: as AppendCsvField, and quoted
// too where it holds a comma, a semicolon or a tab, which programs that guess the
// delimiter from the header line (GDAL's CSV reader, and so QGIS) would take for it.
void AppendCsvName(std::string& out, std::string_view name, char delimiter);
