// Reads a source of bytes line by line in large blocks, whatever the line lengths:
// LF, CRLF or CR alone (old Mac files) ends a line, and a line longer than the limit is cut there
// (the rest of it is skipped), so memory stays bounded. A byte order mark at the start selects the
// encoding: UTF-16 (little or big endian) is decoded to UTF-8, a UTF-8 mark is dropped;
// without one the bytes come as they are.
#pragma once

#include <string>
#include <vector>

#include "ByteSource.h"

class TLineReader {
  public:
    static constexpr std::size_t kLineLimit = 1 << 20;

    explicit TLineReader(TByteSource& source) : source_(source), block_(kBlockSize) {}

    // The next line without its line end; false at the end of the input or at an error.
    // truncated is set when the line was longer than kLineLimit.
    bool Next(std::string& line, bool& truncated);

    // Why the input could not be read to its end (the system's text, or a broken
    // UTF-16 text); empty when it could.
    const std::string& Error() const { return error_; }
    unsigned long long BytesRead() const { return bytesRead_; }

  private:
    static constexpr std::size_t kBlockSize = 1 << 16;
    enum class TEncoding { Unknown, Bytes, Utf16LE, Utf16BE };

    bool Fill();
    std::size_t ReadRaw(char* into, std::size_t room);
    void TakeByteOrderMark();
    bool DecodeUtf16(bool atEnd);

    TByteSource& source_;
    TEncoding encoding_ = TEncoding::Unknown;
    std::vector<char> block_;  // text ready for line splitting
    std::size_t position_ = 0, size_ = 0;
    std::vector<char> raw_;  // UTF-16 bytes not yet decoded
    std::size_t rawSize_ = 0;
    unsigned long long bytesRead_ = 0;
    bool afterCarriageReturn_ = false;
    std::string error_;
};
