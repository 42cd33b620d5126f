// The system calls behind TOutputFile and TOutputFolder, one source file per system.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

namespace output_system {

// Everything written to file is on the disk; false with the system's reason.
bool SyncToDisk(std::FILE* file, std::string& error);
// The same for a file written by name (a library's); false with the system's reason.
bool SyncNamed(const std::string& path, std::string& error);
// from takes the place of to, replacing it; false with the system's reason.
bool MoveOver(const std::string& from, const std::string& to, std::string& error);
void Remove(const std::string& path);
// A UTF-8 name as the system's path, and back.
std::filesystem::path PathFromUtf8(const std::string& text);
std::string Utf8FromPath(const std::filesystem::path& path);

// What a live run holds on the file or folder it writes aside, so that another run can
// tell a leftover of a run that no longer lives (which nobody holds) from work under way.
struct TAsideHold {
    long long handle = -1;
};
// Holds path (a file or a folder) for this process; false when another holds it or it is
// gone, with the system's reason.
bool HoldAside(const std::string& path, TAsideHold& hold, std::string& error);
// Moves a held file over to and lets it go; false with the system's reason.
bool MoveHeldOver(TAsideHold& hold, const std::string& from, const std::string& to,
                  std::string& error);
// Removes a held file or folder (with what it holds) and lets it go.
void RemoveHeld(TAsideHold& hold, const std::string& path);
// Removes a file or folder written aside by a run that no longer lives; one that a live run
// holds stays.
void RemoveIfStale(const std::string& path);

// Removes, in folder, the leftovers of runs that no longer live whose names have prefix
// and then only ASCII letters and digits.
void RemoveStaleBeside(const std::filesystem::path& folder, const std::string& prefix);

}  // namespace output_system
