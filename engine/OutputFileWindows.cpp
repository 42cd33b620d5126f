// The temporary file is made beside the target with CreateFileW (never over an existing
// file), flushed with FlushFileBuffers and moved over the target with MoveFileExW. A
// live run holds what it writes aside by a handle that shares no deleting, so that
// another run cannot open it for deleting: only a dead run's leftovers can be.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "OutputFile.h"
#include "OutputFileSystem.h"
#include "WindowsText.h"

namespace fs = std::filesystem;

namespace {

std::string LastError() { return SystemMessage(GetLastError()); }

// A new file ".<name>.<number>" in the folder, opened for writing; invalid when none
// can be made.
HANDLE CreateTemporaryBeside(const fs::path& target, std::wstring& path) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(L".");
    ULONGLONG seed = GetTickCount64() ^ (static_cast<ULONGLONG>(GetCurrentProcessId()) << 20);
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = (folder / (L"." + target.filename().wstring() + L"." +
                          std::to_wstring((seed + attempt) % 1000000)))
                   .wstring();
        HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return handle;
    }
    return INVALID_HANDLE_VALUE;
}

}  // namespace

bool TOutputFile::Open(const std::string& path, std::string& error) {
    // Through a symbolic link, the file it names is the one replaced.
    std::error_code ignored;
    const fs::path given = output_system::PathFromUtf8(path);
    const fs::path target = fs::is_symlink(given, ignored) ? fs::canonical(given, ignored) : given;
    const auto status = fs::status(target, ignored);
    if (target.empty() || (fs::exists(status) && !fs::is_regular_file(status))) {
        file_ = _wfopen(given.c_str(), L"wb");
        if (!file_) error = std::strerror(errno);
        return file_ != nullptr;
    }
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(L".");
    output_system::RemoveStaleBeside(folder, "." + Utf8FromWide(target.filename().wstring()) + ".");
    std::wstring temporary;
    HANDLE handle = CreateTemporaryBeside(target, temporary);
    if (handle == INVALID_HANDLE_VALUE) {
        error = LastError();
        return false;
    }
    finalPath_ = Utf8FromWide(target.wstring());
    temporaryPath_ = Utf8FromWide(temporary);
    if (!output_system::HoldAside(temporaryPath_, hold_, error)) {
        CloseHandle(handle);
        Abandon();
        return false;
    }
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY);
    file_ = descriptor >= 0 ? _fdopen(descriptor, "wb") : nullptr;
    if (!file_) {
        error = std::strerror(errno);
        if (descriptor >= 0)
            _close(descriptor);
        else
            CloseHandle(handle);
        Abandon();
    }
    return file_ != nullptr;
}

namespace output_system {

bool SyncToDisk(std::FILE* file, std::string& error) {
    if (FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file))))) return true;
    error = LastError();
    return false;
}

bool MoveOver(const std::string& from, const std::string& to, std::string& error) {
    if (MoveFileExW(WideFromUtf8(from).c_str(), WideFromUtf8(to).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    error = LastError();
    return false;
}

bool SyncNamed(const std::string& path, std::string& error) {
    HANDLE handle =
        CreateFileW(WideFromUtf8(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    const bool synced = handle != INVALID_HANDLE_VALUE && FlushFileBuffers(handle);
    if (!synced) error = LastError();
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    return synced;
}

void Remove(const std::string& path) { DeleteFileW(WideFromUtf8(path).c_str()); }

bool HoldAside(const std::string& path, TAsideHold& hold, std::string& error) {
    HANDLE handle = CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = LastError();
        return false;
    }
    hold.handle = reinterpret_cast<intptr_t>(handle);
    return true;
}

namespace {

void LetGo(TAsideHold& hold) {
    if (hold.handle != -1) CloseHandle(reinterpret_cast<HANDLE>(hold.handle));
    hold.handle = -1;
}

}  // namespace

// Moving and removing need the deleting that the hold does not share: it is let go first.
bool MoveHeldOver(TAsideHold& hold, const std::string& from, const std::string& to,
                  std::string& error) {
    LetGo(hold);
    return MoveOver(from, to, error);
}

void RemoveHeld(TAsideHold& hold, const std::string& path) {
    LetGo(hold);
    std::error_code ignored;
    fs::remove_all(PathFromUtf8(path), ignored);
}

// Opening for deleting fails while a live run's handle shares none.
void RemoveIfStale(const std::string& path) {
    HANDLE handle = CreateFileW(
        WideFromUtf8(path).c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return;
    CloseHandle(handle);
    std::error_code ignored;
    fs::remove_all(PathFromUtf8(path), ignored);
}

fs::path PathFromUtf8(const std::string& text) { return fs::path(WideFromUtf8(text)); }
std::string Utf8FromPath(const fs::path& path) { return Utf8FromWide(path.wstring()); }

}  // namespace output_system
