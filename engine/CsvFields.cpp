/*
 * Splits and writes delimited text fields. A field may be quoted, with a doubled quote standing
 * for one quote, and a quoted field can run past a line end. EndsInsideQuotes detects that case so
 * that lines can be joined before SplitFields reads them. Writing quotes a field only when it
 * holds the delimiter, a quote or a line break, so SplitFields reads back what AppendCsvField
 * wrote.
 */
#include "CsvFields.h"

#include <algorithm>
#include <cctype>

namespace {

bool IsDelimiter(char c, char delimiter) {
    // With kAnyDelimiter both ';' and tab split fields, and a comma never does.
    return delimiter == kAnyDelimiter ? c == ';' || c == '\t' : c == delimiter;
}

constexpr bool IsBlankCharacter(char c) { return c == ' ' || c == '\t'; }

// Loops rather than find_first_not_of, which calls memchr for every character: these are
// asked of every field and line.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), IsBlankCharacter);
}
std::size_t FirstNotBlank(std::string_view text) {
    const auto first = std::find_if_not(text.begin(), text.end(), IsBlankCharacter);
    return first == text.end() ? std::string_view::npos
                               : static_cast<std::size_t>(first - text.begin());
}

// A quoted field from just after its opening quote, into field when there is one;
// position ends after the closing quote. False when the line ends first.
bool ReadQuoted(std::string_view line, std::size_t& position, std::string* field) {
    while (position < line.size()) {
        const std::size_t quote = line.find('"', position);
        if (quote == std::string_view::npos) break;
        if (field) field->append(line.substr(position, quote - position));
        position = quote + 1;
        // A quote followed by another quote is an escaped quote; any other quote, or one at the
        // line end, closes the field. For example, "a""b" gives a"b.
        if (position >= line.size() || line[position] != '"') return true;
        if (field) *field += '"';
        ++position;
    }
    return false;
}

}  // namespace

bool IsBlankLine(std::string_view line) { return IsBlank(line); }

std::string_view TrimBlanks(std::string_view text) {
    const std::size_t begin = FirstNotBlank(text);
    if (begin == std::string_view::npos) return {};
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower takes the value of an unsigned char, so the cast keeps bytes above 127
               // defined.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool IsCommentLine(std::string_view line) {
    const std::size_t first = FirstNotBlank(line);
    return first != std::string_view::npos && line[first] == '#';
}

bool EndsInsideQuotes(std::string_view line, char delimiter) {
    if (line.find('"') == std::string_view::npos || IsCommentLine(line)) return false;
    // Only a quote at the start of a field opens quoting; a quote inside an unquoted field is
    // plain text, as SplitFields treats it. After a closing quote, the scan skips ahead to the
    // next delimiter.
    for (std::size_t position = 0;; ++position) {
        if (position < line.size() && line[position] == '"' &&
            !ReadQuoted(line, ++position, nullptr))
            return true;
        while (position < line.size() && !IsDelimiter(line[position], delimiter)) ++position;
        if (position >= line.size()) return false;
    }
}

bool SplitFields(std::string_view line, char delimiter, std::vector<std::string>& fields,
                 std::size_t& count, std::string& reason) {
    count = 0;
    std::size_t position = 0;
    std::size_t lastFilled = 0;
    // The loop always produces at least one field, so an empty line gives one empty field and a
    // count of 0.
    while (true) {
        if (count == fields.size()) fields.emplace_back();
        std::string& field = fields[count++];
        field.clear();
        if (position < line.size() && line[position] == '"') {
            ++position;
            if (!ReadQuoted(line, position, &field)) {
                reason = "unclosed quote";
                return false;
            }
            if (position < line.size() && !IsDelimiter(line[position], delimiter)) {
                reason = "text after a closing quote";
                return false;
            }
        } else {
            std::size_t end = position;
            while (end < line.size() && !IsDelimiter(line[end], delimiter)) ++end;
            field.assign(line.substr(position, end - position));
            position = end;
        }
        if (!IsBlank(field)) lastFilled = count;
        if (position >= line.size()) break;
        ++position;  // the delimiter
    }
    // Trailing blank fields stay in fields for reuse but are not counted; e.g. "a;;" with ';'
    // fills three fields and gives a count of 1.
    count = lastFilled;
    return true;
}

namespace {

void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace

void AppendCsvField(std::string& out, std::string_view text, char delimiter) {
    // With no delimiter chosen, a tab would split the field when read back. One pass
    // over the text: every number of every row comes here.
    const char separator = OutputDelimiter(delimiter);
    const bool tab = delimiter == kAnyDelimiter;
    if (std::none_of(text.begin(), text.end(), [&](char c) {
            return c == separator || c == '"' || c == '\r' || c == '\n' || (tab && c == '\t');
        })) {
        out.append(text);
        return;
    }
    AppendQuoted(out, text);
}

void AppendCsvName(std::string& out, std::string_view name, char delimiter) {
    // A name with a comma, semicolon or tab is quoted whatever the delimiter, so the header keeps
    // it as one field under any of them.
    if (name.find_first_of(",;\t") == std::string_view::npos) {
        AppendCsvField(out, name, delimiter);
        return;
    }
    AppendQuoted(out, name);
}

bool DelimiterAllowed(char delimiter) {
    constexpr std::string_view kInTexts = ".+-\"'#";
    const auto c = static_cast<unsigned char>(delimiter);
    // ispunct already refuses letters, digits and space. Characters in kInTexts are refused too,
    // since they occur inside fields: '.' and '-' in numbers, '"' for quoting, and '#' opening a
    // comment line.
    return delimiter == '\t' ||
           (std::ispunct(c) && kInTexts.find(delimiter) == std::string_view::npos);
}
