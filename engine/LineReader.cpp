/*
 * Splits a byte source into lines, block by block. Fill refills block_ whenever Next has used it
 * up: its first call lets TakeByteOrderMark read the first block and pick the encoding. After
 * that, bytes go straight into block_, while UTF-16 goes into raw_ and DecodeUtf16 turns whole
 * characters into UTF-8 in block_. The first error is kept in error_ and stops all further
 * reading.
 */
#include "LineReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";
constexpr unsigned char kLittleEndianMark[] = {0xFF, 0xFE}, kBigEndianMark[] = {0xFE, 0xFF};

// Writes c as one to four UTF-8 bytes at out[size] and advances size. For example, 0x416 is below
// 0x800, so it gives 0xD0 (0xC0 | 0x10) and 0x96 (0x80 | 0x16).
void AppendUtf8(char32_t c, char* out, std::size_t& size) {
    auto put = [&](unsigned v) { out[size++] = static_cast<char>(v); };
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xC0 | c >> 6);
        put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        put(0xE0 | c >> 12);
        put(0x80 | (c >> 6 & 0x3F));
        put(0x80 | (c & 0x3F));
    } else {
        put(0xF0 | c >> 18);
        put(0x80 | (c >> 12 & 0x3F));
        put(0x80 | (c >> 6 & 0x3F));
        put(0x80 | (c & 0x3F));
    }
}

}  // namespace

// bytesRead_ counts every byte taken from the source, the byte order mark included. A short read
// is recorded as an error only when the source gives a reason.
std::size_t TLineReader::ReadRaw(char* into, std::size_t room) {
    const std::size_t got = source_.Read(into, room);
    bytesRead_ += got;
    if (got < room && !source_.Error().empty()) error_ = source_.Error();
    return got;
}

// Reads the first block and looks for a byte order mark at its start.
void TLineReader::TakeByteOrderMark() {
    size_ = ReadRaw(block_.data(), block_.size());
    const auto* start = reinterpret_cast<const unsigned char*>(block_.data());
    encoding_ = TEncoding::Bytes;
    if (size_ >= 3 && std::memcmp(start, kUtf8Mark, 3) == 0) {
        position_ = 3;
    } else if (size_ >= 2 && (std::equal(start, start + 2, kLittleEndianMark) ||
                              std::equal(start, start + 2, kBigEndianMark))) {
        encoding_ = start[0] == kLittleEndianMark[0] ? TEncoding::Utf16LE : TEncoding::Utf16BE;
        // The rest of the first block becomes undecoded UTF-16. A two-byte unit gives at most
        // three UTF-8 bytes and a four-byte pair gives four, so a full raw_ decodes to at most
        // kBlockSize / 2 * 3 bytes; block_ is grown to that, with four to spare.
        raw_.assign(block_.begin() + 2, block_.begin() + static_cast<long>(size_));
        rawSize_ = size_ - 2;
        raw_.resize(kBlockSize);
        block_.resize(kBlockSize / 2 * 3 + 4);
        // An empty block_ makes Fill go on to decode what raw_ holds.
        position_ = size_ = 0;
    }
}

// Decodes the whole code units in raw_ into block_, keeping a split unit or pair for the
// next read. A lone surrogate, or a unit left over at the end, is an error, each with its
// own reason.
bool TLineReader::DecodeUtf16(bool atEnd) {
    const auto* raw = reinterpret_cast<const unsigned char*>(raw_.data());
    const bool little = encoding_ == TEncoding::Utf16LE;
    auto unitAt = [&](std::size_t k) -> char32_t {
        return little ? raw[k] | raw[k + 1] << 8 : raw[k] << 8 | raw[k + 1];
    };
    position_ = size_ = 0;
    std::size_t i = 0;
    while (i + 2 <= rawSize_) {
        char32_t unit = unitAt(i);
        std::size_t length = 2;
        // A high surrogate needs its low half, and fewer than four bytes left makes it wait for
        // the next read. For example, 0xD83D then 0xDE00 give 0x10000 + (0x3D << 10) + 0x200 =
        // 0x1F600.
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (i + 4 > rawSize_) break;
            const char32_t low = unitAt(i + 2);
            if (low < 0xDC00 || low > 0xDFFF) break;
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            length = 4;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            break;
        }
        AppendUtf8(unit, block_.data(), size_);
        i += length;
    }
    // Decoding stopped before a whole unit or pair (a lone surrogate), or the input ended with
    // bytes left over. Otherwise the few bytes still waiting are completed by the next read.
    const bool stuck = i + 4 <= rawSize_ || (atEnd && i < rawSize_);
    // At the end, a byte or a high surrogate alone is a character cut short.
    const bool cut = stuck && i + 4 > rawSize_ &&
                     !(i + 2 <= rawSize_ && unitAt(i) >= 0xDC00 && unitAt(i) <= 0xDFFF);
    if (stuck && error_.empty())
        error_ = cut ? "UTF-16 text that ends inside a character" : "not UTF-16 text";
    std::copy(raw_.begin() + static_cast<long>(i), raw_.begin() + static_cast<long>(rawSize_),
              raw_.begin());
    rawSize_ -= i;
    return !stuck;
}

bool TLineReader::Fill() {
    if (!error_.empty()) return false;
    if (encoding_ == TEncoding::Unknown) {
        TakeByteOrderMark();
        if (encoding_ == TEncoding::Bytes) return error_.empty() && position_ < size_;
    } else if (encoding_ == TEncoding::Bytes) {
        position_ = 0;
        size_ = ReadRaw(block_.data(), block_.size());
        return error_.empty() && size_ > 0;
    }
    // UTF-16: read until some text is decoded or the input ends.
    std::size_t got;
    // A read of zero bytes is the end, and DecodeUtf16 then refuses any bytes left over.
    do {
        got = ReadRaw(raw_.data() + rawSize_, raw_.size() - rawSize_);
        rawSize_ += got;
        if (!error_.empty() || !DecodeUtf16(got == 0)) return false;
    } while (size_ == 0 && got > 0);
    return size_ > 0;
}

bool TLineReader::Next(std::string& line, bool& truncated) {
    line.clear();
    truncated = false;
    bool any = false;
    while (true) {
        if (position_ == size_ && !Fill()) break;
        // A line that ended in CR: an LF right after it is part of that line end.
        if (afterCarriageReturn_) {
            afterCarriageReturn_ = false;
            // When that LF is the block's last byte, the loop refills first, so a CRLF split
            // across two blocks still ends one line.
            if (block_[position_] == '\n' && ++position_ == size_) continue;
        }
        any = true;
        const char* start = block_.data() + position_;
        const auto* newline = static_cast<const char*>(std::memchr(start, '\n', size_ - position_));
        std::size_t length = newline ? newline - start : size_ - position_;
        // A CR before the LF ends the line there. With CRLF, the LF is skipped on the next call.
        const auto* carriageReturn = static_cast<const char*>(std::memchr(start, '\r', length));
        if (carriageReturn) length = carriageReturn - start;
        // Bytes past kLineLimit are consumed but not kept, so a long line still ends at its own
        // line end.
        const std::size_t room = kLineLimit - std::min(line.size(), kLineLimit);
        if (length > room) truncated = true;
        line.append(start, std::min(length, room));
        position_ += length;
        if (newline || carriageReturn) {
            ++position_;
            afterCarriageReturn_ = carriageReturn != nullptr;
            break;
        }
    }
    // A last line with no line end is still returned. Input that ends just after a line end adds
    // no empty line, since any stays false. A line cut short by an error is not returned.
    return any && error_.empty();
}
