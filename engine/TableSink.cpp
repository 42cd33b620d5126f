#include "TableSink.h"

#include <charconv>

#include "GdalSinks.h"
#include "XlsxSink.h"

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
        cell.text = fields_[i];
        if (columns_[i].kind == TColumnKind::Text) continue;
        const std::string& text = fields_[i];
        if (std::from_chars(text.data(), text.data() + text.size(), cell.number).ec != std::errc())
            cell.empty = true;
    }
    return Row(cells_, reason);
}

bool TTableSink::Commit(std::string& message) {
    std::string reason;
    if (!End(reason) || !folder_.Commit(reason)) {
        message = WriteFailure(reason);
        folder_.Abandon();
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
    std::unique_ptr<TTableSink> sink;
    if (job.output.format == TOutputFormat::Xlsx)
        sink = std::make_unique<TXlsxSink>(job);
    else
        sink = MakeGdalSink(job);
    if (!sink->Open(message)) return nullptr;
    temporary = sink->AsideFolder();
    return sink;
}
