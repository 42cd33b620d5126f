/*
 * Both stat and fstat fill one struct stat, which IdentityOf turns into a TFileIdentity, so an
 * open file and a named one are described and compared alike.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "SystemFiles.h"

namespace {

// Only a regular file keeps its size, so a device or pipe has 0. The change time is seconds times
// 10⁹ plus nanoseconds, so two writes within one second still differ.
TFileIdentity IdentityOf(const struct stat& info) {
    return {S_ISREG(info.st_mode),
            S_ISDIR(info.st_mode),
            S_ISREG(info.st_mode) ? static_cast<unsigned long long>(info.st_size) : 0,
            static_cast<unsigned long long>(info.st_dev),
            static_cast<unsigned long long>(info.st_ino),
            static_cast<unsigned long long>(info.st_mtim.tv_sec) * 1000000000ULL +
                static_cast<unsigned long long>(info.st_mtim.tv_nsec)};
}

}  // namespace

std::FILE* OpenInputFile(const std::string& name, std::string& error) {
    std::FILE* file = std::fopen(name.c_str(), "rb");
    if (!file) error = std::strerror(errno);
    return file;
}

bool IdentifyOpenFile(std::FILE* file, TFileIdentity& identity) {
    struct stat info {};
    if (fstat(fileno(file), &info) != 0) return false;
    identity = IdentityOf(info);
    return true;
}

bool IdentifyNamedFile(const std::string& name, TFileIdentity& identity) {
    struct stat info {};
    if (stat(name.c_str(), &info) != 0) return false;
    identity = IdentityOf(info);
    return true;
}
