// The system calls behind TOutputFile, one source file per system.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

namespace output_system {

// Everything written to file is on the disk; false with the system's reason.
bool SyncToDisk(std::FILE* file, std::string& error);
// from takes the place of to, replacing it; false with the system's reason.
bool MoveOver(const std::string& from, const std::string& to, std::string& error);
void Remove(const std::string& path);
// A UTF-8 name as the system's path, and back.
std::filesystem::path PathFromUtf8(const std::string& text);
std::string Utf8FromPath(const std::filesystem::path& path);

}  // namespace output_system
