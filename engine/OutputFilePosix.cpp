#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "OutputFile.h"
#include "OutputFileSystem.h"

namespace fs = std::filesystem;

namespace {

mode_t NewFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

bool TOutputFile::Open(const std::string& path, std::string& error) {
    // Through a symbolic link, the file it names is the one replaced.
    std::error_code ignored;
    const fs::path target =
        fs::is_symlink(path, ignored) ? fs::canonical(path, ignored) : fs::path(path);
    struct stat existing {};
    const bool exists = !target.empty() && stat(target.c_str(), &existing) == 0;
    if (target.empty() || (exists && !S_ISREG(existing.st_mode))) {
        file_ = std::fopen(path.c_str(), "wb");
        if (!file_) error = std::strerror(errno);
        return file_ != nullptr;
    }
    // A file that nobody may write is refused, as opening it for writing would be: it is
    // not replaced behind its mode's back (root, who may open it, included).
    if (exists && (existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        error = std::strerror(EACCES);
        return false;
    }
    finalPath_ = target.string();
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string prefix = "." + target.filename().string() + ".";
    output_system::RemoveStaleBeside(folder, prefix);
    // Another run that is removing its own leftovers may take a new file before it is
    // held: then another name is tried.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string pattern = (folder / (prefix + "XXXXXX")).string();
        const int descriptor = mkstemp(pattern.data());
        if (descriptor < 0) {
            error = std::strerror(errno);
            return false;
        }
        if (!output_system::HoldAside(pattern, hold_, error)) {
            close(descriptor);
            unlink(pattern.c_str());
            continue;
        }
        temporaryPath_ = pattern;
        fchmod(descriptor, exists ? existing.st_mode & 07777 : NewFileMode());
        file_ = fdopen(descriptor, "wb");
        if (!file_) {
            error = std::strerror(errno);
            close(descriptor);
            Abandon();
        }
        return file_ != nullptr;
    }
    return false;
}

namespace output_system {

bool SyncToDisk(std::FILE* file, std::string& error) {
    if (fsync(fileno(file)) == 0) return true;
    error = std::strerror(errno);
    return false;
}

bool MoveOver(const std::string& from, const std::string& to, std::string& error) {
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    error = std::strerror(errno);
    return false;
}

bool SyncNamed(const std::string& path, std::string& error) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = descriptor >= 0 && fsync(descriptor) == 0;
    if (!synced) error = std::strerror(errno);
    if (descriptor >= 0) close(descriptor);
    return synced;
}

void Remove(const std::string& path) { unlink(path.c_str()); }

// A hold is a lock (flock) on a descriptor of the file or folder, which the system lets go
// when the process ends, however it ends.
bool HoldAside(const std::string& path, TAsideHold& hold, std::string& error) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0 || fstat(descriptor, &info) != 0 ||
        info.st_nlink == 0) {
        error = std::strerror(info.st_nlink == 0 ? ENOENT : errno);
        close(descriptor);
        return false;
    }
    hold.handle = descriptor;
    return true;
}

namespace {

void LetGo(TAsideHold& hold) {
    if (hold.handle >= 0) close(static_cast<int>(hold.handle));
    hold.handle = -1;
}

}  // namespace

// Let go only once moved, so that no other run takes the file for a leftover meanwhile.
bool MoveHeldOver(TAsideHold& hold, const std::string& from, const std::string& to,
                  std::string& error) {
    if (!MoveOver(from, to, error)) return false;
    LetGo(hold);
    return true;
}

void RemoveHeld(TAsideHold& hold, const std::string& path) {
    std::error_code ignored;
    fs::remove_all(path, ignored);
    LetGo(hold);
}

void RemoveIfStale(const std::string& path) {
    TAsideHold hold;
    std::string busy;
    if (HoldAside(path, hold, busy)) RemoveHeld(hold, path);
}

fs::path PathFromUtf8(const std::string& text) { return fs::path(text); }
std::string Utf8FromPath(const fs::path& path) { return path.string(); }

}  // namespace output_system
