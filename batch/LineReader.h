// Reads a file or a stream line by line in large blocks, whatever the line lengths:
// LF or CRLF ends a line, and a line longer than the limit is cut there (the rest of it
// is skipped), so memory stays bounded.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

class TLineReader {
  public:
    static constexpr std::size_t kLineLimit = 1 << 20;

    explicit TLineReader(std::FILE* file) : file_(file), block_(1 << 16) {}

    // The next line without its line end; false at the end of the input. truncated is
    // set when the line was longer than kLineLimit.
    bool Next(std::string& line, bool& truncated);

    bool Failed() const { return std::ferror(file_) != 0; }
    unsigned long long BytesRead() const { return bytesRead_; }

  private:
    bool Fill();

    std::FILE* file_;
    std::vector<char> block_;
    std::size_t position_ = 0, size_ = 0;
    unsigned long long bytesRead_ = 0;
};
