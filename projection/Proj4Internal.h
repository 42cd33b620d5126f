// The binding's process-wide state, for the engine's own sources and the tests that look
// inside it; callers of the engine use Proj4.h alone, so that nobody else can break the
// rule below.
#pragma once

#include <array>
#include <atomic>
#include <mutex>

#include "Proj4.h"

// ProjLibLoaded is set (release) only after the handle and all six slots of
// ProjEntryPoints are stored, and is read (acquire) without the lock; ProjLibLock guards
// loading and unloading.
extern void* ProjLibHandle;
extern std::array<void*, ProjEntryCount> ProjEntryPoints;
extern std::atomic<bool> ProjLibLoaded;
extern std::mutex ProjLibLock;
