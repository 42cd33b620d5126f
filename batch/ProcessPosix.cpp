#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <thread>

#include "Process.h"

namespace {

// The file an interrupt must remove, kept where a signal handler may read it.
char gPendingPath[4096];
std::atomic<bool> gPending = false;
constexpr int kInterrupts[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// The pending file, or the folder of files written aside and what it holds, with calls
// that a signal handler may make. The writer's threads run on meanwhile and may add a
// file after the folder was read: it is read again.
void RemovePending() {
    if (unlink(gPendingPath) == 0 || errno != EISDIR) return;
    for (int round = 0; round < 8 && rmdir(gPendingPath) != 0; ++round) {
        const int folder = open(gPendingPath, O_RDONLY | O_DIRECTORY);
        if (folder < 0) return;
        alignas(dirent64) char entries[4096];
        for (ssize_t size; (size = getdents64(folder, entries, sizeof entries)) > 0;)
            for (ssize_t at = 0; at < size;) {
                const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
                unlinkat(folder, entry->d_name, 0);  // "." and ".." stay, refused
                at += entry->d_reclen;
            }
        close(folder);
    }
}

std::atomic<bool> gOutlasting = false;

extern "C" void RemovePendingAndDie(int signal) {
    if (gOutlasting.load()) return;
    if (gPending.load()) RemovePending();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

bool IsTerminal(std::FILE* stream) { return isatty(fileno(stream)); }

unsigned UsableCores() {
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) == 0) return std::max(1, CPU_COUNT(&cores));
    return std::max(1u, std::thread::hardware_concurrency());
}

std::vector<std::string> PrepareProcess(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

TRemoveOnInterrupt::TRemoveOnInterrupt(const std::string& path) {
    if (path.empty() || path.size() >= sizeof gPendingPath) return;
    std::memcpy(gPendingPath, path.c_str(), path.size() + 1);
    gPending.store(true);
    for (int signal : kInterrupts) std::signal(signal, RemovePendingAndDie);
    armed_ = true;
}

void OutlastInterrupts() {
    gOutlasting.store(true);
    for (int signal : kInterrupts) std::signal(signal, RemovePendingAndDie);
}

TRemoveOnInterrupt::~TRemoveOnInterrupt() {
    if (!armed_) return;
    gPending.store(false);
    // An interrupt after the files were put in place ends nothing: the status says so.
    if (gOutlasting.load()) return;
    for (int signal : kInterrupts) std::signal(signal, SIG_DFL);
}
