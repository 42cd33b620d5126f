// The operating system's loader, for the binding: open a library file, find an entry
// point, close it. Failures come back as the system's error code and its text.
#pragma once

#include <string>

struct TSystemError {
    int code = 0;
    std::string text;
};

// The library's handle, or null with the failure. fileName is UTF-8; a bare file name
// is looked for only in the program's own folders, never in the current directory.
void* OpenSystemLibrary(const std::string& fileName, TSystemError& failure);

// The entry point's address, or null with the failure.
void* SystemLibraryEntry(void* handle, const char* entryName, TSystemError& failure);

// Releases the handle; the file is unmapped once its last handle is gone.
void CloseSystemLibrary(void* handle);
