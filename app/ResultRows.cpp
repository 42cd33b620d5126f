#include "ResultRows.h"

#include "CsvFields.h"

bool TResultRows::Write(std::string_view bytes, std::string&) {
    text_.append(bytes);
    std::size_t end;
    while ((end = text_.find('\n', scanned_)) != std::string::npos) {
        TakeLine(scanned_, end);
        scanned_ = end + 1;
    }
    return true;
}

// Every row begins with its line number: a line that does not is one copied through.
void TResultRows::TakeLine(std::size_t begin, std::size_t end) {
    if (headerEnd_ == std::string::npos) {
        headerEnd_ = end;
        return;
    }
    if (begin == end || text_[begin] < '0' || text_[begin] > '9') return;
    const std::string ok = std::string(1, OutputDelimiter(delimiter_)) + "ok";
    if (std::string_view(text_)
            .substr(begin, end - begin)
            .substr(end - begin >= ok.size() ? end - begin - ok.size() : 0) != ok)
        failed_.push_back(starts_.size());
    starts_.push_back(begin);
    ends_.push_back(end);
}

void TResultRows::Abandon() {
    text_.clear();
    scanned_ = 0;
    headerEnd_ = std::string::npos;
    starts_.clear();
    ends_.clear();
    failed_.clear();
}

std::string_view TResultRows::Header() const {
    return headerEnd_ == std::string::npos ? std::string_view()
                                           : std::string_view(text_).substr(0, headerEnd_);
}

std::string_view TResultRows::Row(std::size_t row) const {
    return std::string_view(text_).substr(starts_[row], ends_[row] - starts_[row]);
}
