// Wide file names under UTF-8 texts, file indices for identity.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstring>

#include "SystemFiles.h"
#include "WindowsText.h"

namespace {

bool IdentityOfHandle(HANDLE handle, TFileIdentity& identity) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (handle == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(handle, &info)) {
        // A console or a pipe has no file information: neither file nor folder.
        identity = {};
        // A handle whose type cannot be told gives false; any other gives true with every field
        // zero.
        return GetFileType(handle) != FILE_TYPE_UNKNOWN;
    }
    const bool directory = info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
    // A regular file is a disk file that is not a folder, so a folder or a character device keeps
    // size 0.
    const bool regular = !directory && GetFileType(handle) == FILE_TYPE_DISK;
    // The volume serial stands for the device, and the file index and last-write FILETIME halves
    // are joined into 64-bit values.
    identity = {
        regular,
        directory,
        regular ? (static_cast<unsigned long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow
                : 0,
        info.dwVolumeSerialNumber,
        (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow,
        (static_cast<unsigned long long>(info.ftLastWriteTime.dwHighDateTime) << 32) |
            info.ftLastWriteTime.dwLowDateTime};
    return true;
}

}  // namespace

std::FILE* OpenInputFile(const std::string& name, std::string& error) {
    std::FILE* file = _wfopen(WideFromUtf8(name).c_str(), L"rb");
    if (!file) error = std::strerror(errno);
    return file;
}

bool IdentifyOpenFile(std::FILE* file, TFileIdentity& identity) {
    // The stream's descriptor is mapped to its system handle, which stays the stream's and is not
    // closed here.
    return IdentityOfHandle(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file))), identity);
}

// Opening follows links, so the identity is the linked file's.
bool IdentifyNamedFile(const std::string& name, TFileIdentity& identity) {
    // Access 0 asks for attributes only, the share flags admit files others hold open, and backup
    // semantics let a folder open so it is reported as one.
    HANDLE handle = CreateFileW(WideFromUtf8(name).c_str(), 0,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    const bool known = IdentityOfHandle(handle, identity);
    CloseHandle(handle);
    return known;
}
