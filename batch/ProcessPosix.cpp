#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>
#include <thread>

#include "Process.h"

namespace {

// The file an interrupt must remove, kept where a signal handler may read it.
char gPendingPath[4096];
std::atomic<bool> gPending = false;
constexpr int kInterrupts[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

extern "C" void RemovePendingAndDie(int signal) {
    if (gPending.load()) unlink(gPendingPath);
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

TRemoveOnInterrupt::~TRemoveOnInterrupt() {
    if (!armed_) return;
    gPending.store(false);
    for (int signal : kInterrupts) std::signal(signal, SIG_DFL);
}
