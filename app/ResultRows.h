// The rows of a run kept for the window's results table: the CSV text the run writes,
// split into its rows as it comes (on the run's writer thread), with the rows whose point
// failed listed apart, so that a table of a million rows and its filter need no second
// pass over the text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ByteSink.h"

class TResultRows : public TByteSink {
  public:
    explicit TResultRows(char delimiter) : delimiter_(delimiter) {}

    bool Write(std::string_view bytes, std::string& reason) override;
    bool Commit(std::string&) override { return true; }
    void Abandon() override;
    std::string WriteFailure(const std::string& reason) const override {
        return "cannot keep the rows: " + reason;
    }

    char Delimiter() const { return delimiter_; }
    // The header row, without its line end.
    std::string_view Header() const;
    // The point rows, without line ends; lines that hold no point (blanks, comments)
    // are not rows of the table.
    std::size_t Rows() const { return starts_.size(); }
    std::string_view Row(std::size_t row) const;
    // The rows whose status is not "ok", in order.
    const std::vector<std::size_t>& FailedRows() const { return failed_; }

  private:
    void TakeLine(std::size_t begin, std::size_t end);

    char delimiter_;
    std::string text_;
    std::size_t scanned_ = 0;  // where the next line begins
    std::size_t headerEnd_ = std::string::npos;
    std::vector<std::size_t> starts_, ends_;
    std::vector<std::size_t> failed_;
};
