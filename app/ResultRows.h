// The rows of a run kept for the window's results table: the CSV text the run writes,
// split into its rows as it comes (on the run's writer thread), with the rows whose point
// failed listed apart, so that a table of a million rows and its filter need no second
// pass over the text. The text stays in memory up to a bound and goes on in a temporary
// file beyond it: besides that bound a row takes 12 bytes of memory (20 when it failed,
// up to twice that while the lists grow), whatever the size of the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ByteSink.h"

class QTemporaryFile;

// The rows' text kept in memory before it goes to a temporary file, bytes.
inline constexpr std::size_t kRowsInMemory = 64 << 20;

class TResultRows : public TByteSink {
  public:
    explicit TResultRows(char delimiter, std::size_t memoryBound = kRowsInMemory);
    ~TResultRows() override;

    bool Write(std::string_view bytes, std::string& reason) override;
    bool Commit(std::string&) override { return true; }
    void Abandon() override;
    std::string WriteFailure(const std::string& reason) const override {
        return "cannot keep the rows: " + reason;
    }

    char Delimiter() const { return delimiter_; }
    // The header row, without its line end.
    std::string_view Header() const { return header_; }
    // The point rows, without line ends; lines that hold no point (blanks, comments)
    // are not rows of the table. A row that cannot be read back from the temporary file
    // is empty.
    std::size_t Rows() const { return starts_.size(); }
    std::string Row(std::size_t row) const;
    // The rows whose status is not "ok", in order.
    const std::vector<std::size_t>& FailedRows() const { return failed_; }
    // Whether rows went on into the temporary file.
    bool OnDisk() const { return spill_ != nullptr; }

  private:
    bool TakeLine(std::string_view line, std::string& reason);
    bool Keep(std::string_view line, std::string& reason);

    char delimiter_;
    std::size_t memoryBound_;
    std::string partial_;  // the start of a line that the next write ends
    bool headerTaken_ = false;
    std::string header_;
    std::string text_;  // the rows' text, while it is within the bound
    std::unique_ptr<QTemporaryFile> spill_;
    std::uint64_t kept_ = 0;  // bytes of row text, in memory or in the file
    std::vector<std::uint64_t> starts_;
    std::vector<std::uint32_t> lengths_;  // a row is no longer than a few input lines
    std::vector<std::size_t> failed_;
};
