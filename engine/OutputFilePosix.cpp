#include <fcntl.h>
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
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int descriptor = mkstemp(pattern.data());
    if (descriptor < 0) {
        error = std::strerror(errno);
        return false;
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

void Remove(const std::string& path) { unlink(path.c_str()); }

fs::path PathFromUtf8(const std::string& text) { return fs::path(text); }
std::string Utf8FromPath(const fs::path& path) { return path.string(); }

}  // namespace output_system
