// The command line and the console in UTF-8, the cores of the job, and a console event
// handler that removes the output's temporary file.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <atomic>
#include <bit>
#include <cwchar>
#include <iterator>
#include <string>

#include "Process.h"
#include "WindowsText.h"

namespace {

// The file a console event must remove.
wchar_t gPendingPath[32768];
std::atomic<bool> gPending = false;

// The pending file, or the folder of files written aside and what it holds.
void RemovePending() {
    if (DeleteFileW(gPendingPath) || GetLastError() == ERROR_FILE_NOT_FOUND) return;
    const std::wstring folder = gPendingPath;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do DeleteFileW((folder + L"\\" + found.cFileName).c_str());
    while (FindNextFileW(search, &found));
    FindClose(search);
    RemoveDirectoryW(folder.c_str());
}

// Runs on a thread of its own; the default handler then ends the process.
std::atomic<bool> gOutlasting = false;

// TRUE: the event is handled, the process runs on to its own end.
BOOL WINAPI RemovePendingOnConsoleEvent(DWORD) {
    if (gOutlasting.load()) return TRUE;
    if (gPending.exchange(false)) RemovePending();
    return FALSE;
}

}  // namespace

bool IsTerminal(std::FILE* stream) { return _isatty(_fileno(stream)); }

unsigned UsableCores() {
    DWORD_PTR process = 0, system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0)
        return static_cast<unsigned>(std::popcount(static_cast<unsigned long long>(process)));
    return 1;
}

std::vector<std::string> PrepareProcess(int, char**) {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    SetConsoleOutputCP(CP_UTF8);
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) arguments.push_back(Utf8FromWide(wide[i]));
    LocalFree(wide);
    return arguments;
}

TRemoveOnInterrupt::TRemoveOnInterrupt(const std::string& path) {
    const std::wstring wide = WideFromUtf8(path);
    if (wide.empty() || wide.size() >= std::size(gPendingPath)) return;
    std::wmemcpy(gPendingPath, wide.c_str(), wide.size() + 1);
    gPending.store(true);
    SetConsoleCtrlHandler(RemovePendingOnConsoleEvent, TRUE);
    armed_ = true;
}

void OutlastInterrupts() {
    gOutlasting.store(true);
    SetConsoleCtrlHandler(RemovePendingOnConsoleEvent, TRUE);
}

TRemoveOnInterrupt::~TRemoveOnInterrupt() {
    if (!armed_) return;
    gPending.store(false);
    // An interrupt after the files were put in place ends nothing: the status says so.
    if (gOutlasting.load()) return;
    SetConsoleCtrlHandler(RemovePendingOnConsoleEvent, FALSE);
}
