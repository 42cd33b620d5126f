/*
 * Finishes, puts in place or drops a TOutputFile, and clears dead runs' leftovers beside a target.
 * Finish flushes and closes the file, and Commit runs it before moving a file written aside over
 * the final name. Abandon, which the destructor also calls, closes what is open and removes the
 * aside file, so a failed or skipped Commit leaves the target as it was.
 */
#include "OutputFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace fs = std::filesystem;

bool TOutputFile::Finish(std::string& error) {
    if (finished_) return true;
    bool written = std::fflush(file_) == 0 && !std::ferror(file_);
    if (!written) error = std::strerror(errno);
    // Only a file written aside is synced; a device or pipe written in place is just flushed.
    if (written && !temporaryPath_.empty()) written = output_system::SyncToDisk(file_, error);
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (written && !closed) error = std::strerror(errno);
    if (!(written && closed)) {
        Abandon();
        return false;
    }
    finished_ = true;
    return true;
}

bool TOutputFile::Commit(std::string& error) {
    if (!Finish(error)) return false;
    if (temporaryPath_.empty()) return true;
    if (!output_system::MoveHeldOver(hold_, temporaryPath_, finalPath_, error)) {
        Abandon();
        return false;
    }
    // Cleared so that the destructor's Abandon leaves the renamed file alone.
    temporaryPath_.clear();
    return true;
}

void TOutputFile::Abandon() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    if (temporaryPath_.empty()) return;
    output_system::RemoveHeld(hold_, temporaryPath_);
    temporaryPath_.clear();
}

namespace output_system {

void RemoveStaleBeside(const fs::path& folder, const std::string& prefix) {
    const auto tail = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    };
    // Names are gathered before any removal, so the folder is not changed while it is listed. A
    // folder that cannot be listed removes nothing.
    std::vector<std::string> leftovers;
    std::error_code listing;
    for (const auto& entry : fs::directory_iterator(folder, listing)) {
        const std::string name = Utf8FromPath(entry.path().filename());
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
            std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                        tail))
            leftovers.push_back(Utf8FromPath(entry.path()));
    }
    for (const std::string& leftover : leftovers) RemoveIfStale(leftover);
}

}  // namespace output_system
