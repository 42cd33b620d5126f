/*
 * Reads input bytes from an open stream or from a string in memory. A short read means the end,
 * unless the stream's error flag is set, in which case the system's reason is kept for Error().
 */
#include "ByteSource.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

TFileSource::~TFileSource() {
    if (file_ != stdin) std::fclose(file_);
}

std::size_t TFileSource::Read(char* into, std::size_t room) {
    const std::size_t got = std::fread(into, 1, room, file_);
    if (got < room && std::ferror(file_)) error_ = std::strerror(errno);
    return got;
}

bool TFileSource::IdentifyNow(TFileIdentity& identity) const {
    return IdentifyOpenFile(file_, identity);
}

std::size_t TTextSource::Read(char* into, std::size_t room) {
    // position_ never passes text_.size(), so once all the text is read got is 0, which marks the
    // end.
    const std::size_t got = std::min(room, text_.size() - position_);
    std::memcpy(into, text_.data() + position_, got);
    position_ += got;
    return got;
}
