#include "TableSink.h"

#include <algorithm>
#include <charconv>

#include "Cp1251.h"
#include "Formats.h"
#include "XmlWriting.h"

namespace {

// Whether a text is ASCII without control characters, which every format takes as it is.
bool PlainAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x80;
    });
}

// Valid UTF-8, every byte that is none replaced by U+FFFD.
std::string Utf8Only(std::string_view text) {
    std::string valid;
    valid.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t codePoint;
        const std::size_t length = Utf8SequenceAt(text, i, codePoint);
        valid.append(length == 0 ? std::string_view("\xEF\xBF\xBD") : text.substr(i, length));
        i += length == 0 ? 1 : length;
    }
    return valid;
}

// The one cleaning of a text that enters a table format: XML's for the workbooks, which
// are XML inside, and for a drawing's labels, whose lines hold no control character;
// valid UTF-8 for the layers.
void CleanForFormat(TOutputFormat format, std::string& text) {
    if (PlainAscii(text)) return;
    text =
        IsLayerFormat(format) && format != TOutputFormat::Dxf ? Utf8Only(text) : XmlCharsOnly(text);
}

}  // namespace

TTableSink::TTableSink(const TJob& job) : job_(job) {}

bool TTableSink::Open(std::string& message) {
    std::string reason;
    if (folder_.Open(job_.output.path, reason)) return true;
    message = WriteFailure(reason);
    return false;
}

bool TTableSink::Write(std::string_view bytes, std::string& reason) {
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        if (end == std::string_view::npos) {
            pending_.append(bytes);
            return true;
        }
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end + 1);
        if (!pending_.empty()) {
            pending_.append(line);
            line = pending_;
        }
        // A quoted field that holds a line break (a cell or an attribute of two lines)
        // goes on in the next line.
        if (EndsInsideQuotes(line, job_.input.delimiter)) {
            if (pending_.empty()) pending_.assign(line);
            pending_ += '\n';
            continue;
        }
        const bool written = begun_ ? Line(line, reason) : Header(line, reason);
        pending_.clear();
        if (!written) return false;
    }
    return true;
}

// The header row names the kept columns, which stand after "line" (and "file"): the
// job's other columns are known.
bool TTableSink::Header(std::string_view line, std::string& reason) {
    std::size_t count = 0;
    if (!SplitFields(line, job_.input.delimiter, fields_, count, reason)) return false;
    const std::size_t others = RowColumns(job_).size();
    const std::size_t first = job_.output.fileColumn ? 2 : 1;
    for (std::string& field : fields_) CleanForFormat(job_.output.format, field);
    job_.output.keptNames.assign(
        fields_.begin() + static_cast<std::ptrdiff_t>(first),
        fields_.begin() + static_cast<std::ptrdiff_t>(first + count - others));
    columns_ = RowColumns(job_);
    cells_.resize(columns_.size());
    begun_ = true;
    return Begin(reason);
}

bool TTableSink::Line(std::string_view line, std::string& reason) {
    std::size_t count = 0;
    if (!SplitFields(line, job_.input.delimiter, fields_, count, reason)) return false;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        TTableCell& cell = cells_[i];
        cell = TTableCell{};
        if (i >= count || fields_[i].empty()) continue;
        cell.empty = false;
        if (columns_[i].kind == TColumnKind::Text) CleanForFormat(job_.output.format, fields_[i]);
        cell.text = fields_[i];
        if (columns_[i].kind == TColumnKind::Text) continue;
        const std::string& text = fields_[i];
        if (std::from_chars(text.data(), text.data() + text.size(), cell.number).ec != std::errc())
            cell.empty = true;
    }
    return Row(cells_, reason);
}

bool TTableSink::Finish(std::string& message) {
    if (finished_) return true;
    std::string reason;
    if (!End(reason)) {
        message = WriteFailure(reason);
        folder_.Abandon();
        return false;
    }
    finished_ = true;
    return true;
}

bool TTableSink::Commit(std::string& message) {
    if (!Finish(message)) return false;
    std::string reason;
    if (!folder_.Commit(reason)) {
        message = WriteFailure(reason);
        return false;
    }
    return true;
}

void TTableSink::Abandon() {
    Drop();
    folder_.Abandon();
}

std::string TTableSink::WriteFailure(const std::string& reason) const {
    return "cannot write " + job_.output.path + ": " + reason;
}

std::unique_ptr<TByteSink> OpenJobOutput(const TJob& job, std::string& message,
                                         std::string& temporary) {
    temporary.clear();
    if (!IsTableFormat(job.output.format)) {
        auto file = std::make_unique<TOutputSink>();
        if (!file->Open(job.output.path, message)) return nullptr;
        temporary = file->TemporaryPath();
        return file;
    }
    const TFormatsModule* formats = FormatsModule(message);
    if (!formats) return nullptr;
    std::unique_ptr<TTableSink> sink = formats->makeSink(job);
    if (!sink->Open(message)) return nullptr;
    temporary = sink->AsideFolder();
    return sink;
}

namespace {

// The shortenings of the words of column names, in the order they are made.
constexpr std::pair<std::string_view, std::string_view> kShortWords[] = {
    {"_direction_correction", "_dc"},
    {"_convergence", "_cv"},
    {"declination", "decl"},
    {"_northing", "_n"},
    {"_easting", "_e"},
    {"_north", "_h"},
    {"_zone", "_z"},
    {"sheet_", "sh"},
    {"gsk2011", "g11"},
    {"pz9011", "p11"},
    {"wgs84", "w84"},
    {"_gk6", "_6"},
    {"_gk3", "_3"}};
constexpr std::size_t kFieldBytes = 10;

// text cut to at most bytes, at the start of a UTF-8 character.
std::string CutAtCharacter(std::string text, std::size_t bytes) {
    if (text.size() <= bytes) return text;
    while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) --bytes;
    text.resize(bytes);
    return text;
}

}  // namespace

namespace {

// The short field of a name, numbered past the fields taken.
std::string ShortField(std::string name, const std::vector<std::string>& taken) {
    for (const auto& [word, shorter] : kShortWords)
        if (const std::size_t at = name.find(word); at != std::string::npos)
            name.replace(at, word.size(), shorter);
    std::string field = CutAtCharacter(name, kFieldBytes);
    const auto isTaken = [&](const std::string& candidate) {
        return std::any_of(taken.begin(), taken.end(), [&](const std::string& earlier) {
            return SameIgnoringCase(earlier, candidate);
        });
    };
    for (int number = 2; isTaken(field); ++number) {
        std::string tail(1, '_');
        tail += std::to_string(number);
        field = CutAtCharacter(name, kFieldBytes - tail.size());
        field.append(tail);
    }
    return field;
}

}  // namespace

std::vector<std::string> ShortFieldNames(const std::vector<std::string>& names,
                                         const std::vector<bool>& kept) {
    std::vector<std::string> fields(names.size()), taken;
    // The program's own columns first, so that a kept column never moves one of them.
    for (const bool keptPass : {false, true})
        for (std::size_t i = 0; i < names.size(); ++i)
            if ((i < kept.size() && kept[i]) == keptPass)
                taken.push_back(fields[i] = ShortField(names[i], taken));
    return fields;
}
