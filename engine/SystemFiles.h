// The few file facts the engine asks of the operating system. Names are UTF-8 on every
// system.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// The characters that separate the folders of a path.
#ifdef _WIN32
inline constexpr std::string_view kPathSeparators = "/\\";
#else
inline constexpr std::string_view kPathSeparators = "/";
#endif

// What a file is, and which one: two open files are the same when their device (volume)
// and index (inode) agree, whatever links led to them.
struct TFileIdentity {
    bool regular = false;
    bool directory = false;
    unsigned long long size = 0;
    unsigned long long device = 0, index = 0;
    // When its contents last changed, in the system's own ticks (only compared).
    unsigned long long modified = 0;
    bool operator==(const TFileIdentity& other) const {
        return device == other.device && index == other.index;
    }
    // The same file with the same size and time of change: nobody wrote to it between.
    bool Unchanged(const TFileIdentity& other) const {
        return *this == other && size == other.size && modified == other.modified;
    }
};

// Opens a file for reading in binary; null with the system's reason.
std::FILE* OpenInputFile(const std::string& name, std::string& error);

// The identity of an open file or of a named one; false when it cannot be had (a name
// that names nothing).
bool IdentifyOpenFile(std::FILE* file, TFileIdentity& identity);
bool IdentifyNamedFile(const std::string& name, TFileIdentity& identity);
