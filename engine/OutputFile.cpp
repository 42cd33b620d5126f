#include "OutputFile.h"

#include <cerrno>
#include <cstring>

#include "OutputFileSystem.h"

bool TOutputFile::Commit(std::string& error) {
    bool written = std::fflush(file_) == 0 && !std::ferror(file_);
    if (!written) error = std::strerror(errno);
    if (written && !temporaryPath_.empty()) written = output_system::SyncToDisk(file_, error);
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (written && !closed) error = std::strerror(errno);
    written = written && closed;
    if (written && !temporaryPath_.empty())
        written = output_system::MoveOver(temporaryPath_, finalPath_, error);
    if (!written) {
        Abandon();
        return false;
    }
    temporaryPath_.clear();
    return true;
}

void TOutputFile::Abandon() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    if (temporaryPath_.empty()) return;
    output_system::Remove(temporaryPath_);
    temporaryPath_.clear();
}
