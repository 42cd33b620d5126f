/*
 * Reads lines out of one reused block: Fill refills it only once Next has used it up, and Next
 * joins the pieces of a line across blocks.
 */
#include "LineReader.h"

#include <algorithm>
#include <cstring>

// False at end of file or on a read error; Failed tells the two apart.
bool TLineReader::Fill() {
    size_ = std::fread(block_.data(), 1, block_.size(), file_);
    position_ = 0;
    bytesRead_ += size_;
    return size_ > 0;
}

bool TLineReader::Next(std::string& line, bool& truncated) {
    line.clear();
    truncated = false;
    // A final newline yields no extra empty line, since nothing is left to read.
    bool any = false;
    while (true) {
        if (position_ == size_ && !Fill()) break;
        any = true;
        const char* start = block_.data() + position_;
        const void* newline = std::memchr(start, '\n', size_ - position_);
        const std::size_t length =
            newline ? static_cast<const char*>(newline) - start : size_ - position_;
        // Room left under kLineLimit; once the line is full it is 0, so the rest is skipped while
        // position_ still advances.
        const std::size_t room = kLineLimit - std::min(line.size(), kLineLimit);
        if (length > room) truncated = true;
        line.append(start, std::min(length, room));
        position_ += length;
        if (newline) {
            ++position_;
            break;
        }
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return any;
}
