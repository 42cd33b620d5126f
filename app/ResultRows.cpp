#include "ResultRows.h"

#include <QTemporaryFile>

#include "CsvFields.h"

TResultRows::TResultRows(char delimiter, std::size_t memoryBound)
    : delimiter_(delimiter), memoryBound_(memoryBound) {}

TResultRows::~TResultRows() = default;

bool TResultRows::Write(std::string_view bytes, std::string& reason) {
    for (std::size_t end; (end = bytes.find('\n')) != std::string_view::npos;) {
        bool taken;
        if (partial_.empty()) {
            taken = TakeLine(bytes.substr(0, end), reason);
        } else {
            partial_.append(bytes.substr(0, end));
            taken = TakeLine(partial_, reason);
            partial_.clear();
        }
        if (!taken) return false;
        bytes.remove_prefix(end + 1);
    }
    partial_.append(bytes);
    return true;
}

// Every row begins with its line number: a line that does not is one copied through.
bool TResultRows::TakeLine(std::string_view line, std::string& reason) {
    if (!headerTaken_) {
        header_.assign(line);
        headerTaken_ = true;
        return true;
    }
    if (line.empty() || line.front() < '0' || line.front() > '9') return true;
    const std::string ok = std::string(1, OutputDelimiter(delimiter_)) + "ok";
    if (line.size() < ok.size() || line.substr(line.size() - ok.size()) != ok)
        failed_.push_back(starts_.size());
    starts_.push_back(kept_);
    lengths_.push_back(static_cast<std::uint32_t>(line.size()));
    return Keep(line, reason);
}

// The row's text after the others: in memory within the bound, then in the file, where
// the text held so far goes first.
bool TResultRows::Keep(std::string_view line, std::string& reason) {
    kept_ += line.size();
    if (!spill_ && text_.size() + line.size() <= memoryBound_) {
        // The bound's room at once, which the system gives page by page as it is written:
        // no doubling copies, which would hold the text two and three times over.
        if (text_.capacity() < memoryBound_) text_.reserve(memoryBound_);
        text_.append(line);
        return true;
    }
    if (!spill_) {
        spill_ = std::make_unique<QTemporaryFile>();
        if (!spill_->open()) {
            reason = spill_->errorString().toStdString();
            return false;
        }
        line = std::string_view(text_.append(line));
    }
    if (spill_->write(line.data(), static_cast<qint64>(line.size())) !=
        static_cast<qint64>(line.size())) {
        reason = spill_->errorString().toStdString();
        return false;
    }
    if (!text_.empty()) std::string().swap(text_);
    return true;
}

void TResultRows::Abandon() {
    partial_.clear();
    headerTaken_ = false;
    header_.clear();
    std::string().swap(text_);
    spill_.reset();
    kept_ = 0;
    starts_.clear();
    lengths_.clear();
    failed_.clear();
}

std::string TResultRows::Row(std::size_t row) const {
    if (!spill_) return text_.substr(starts_[row], lengths_[row]);
    std::string text(lengths_[row], '\0');
    spill_->flush();
    if (!spill_->seek(static_cast<qint64>(starts_[row])) ||
        spill_->read(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()))
        return {};
    return text;
}
