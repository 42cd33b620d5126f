// GDAL as the engine uses it: set up once, quietly (its errors become the engine's
// reasons, never lines of its own on standard error), with no plug-in loaded from
// anywhere, no network reachable and, on Windows, its data files only from the programs'
// own folder.
#pragma once

#include <cpl_error.h>

#include <string>

// Sets GDAL up, once for the process; safe from any thread.
void UseGdal();

// The reason of GDAL's last error on this thread, or the text given when it has none.
std::string GdalReason(const std::string& otherwise);

// GDAL's errors and warnings on this thread while it lives (not its debug messages), so
// that a reader fails by them instead of reading on past what GDAL could not read.
class TGdalErrors {
  public:
    TGdalErrors();
    ~TGdalErrors();
    TGdalErrors(const TGdalErrors&) = delete;
    TGdalErrors& operator=(const TGdalErrors&) = delete;

    // The first error or warning heard, empty when none was.
    const std::string& First() const { return first_; }

  private:
    static void CPL_STDCALL Hear(CPLErr level, CPLErrorNum number, const char* message);

    std::string first_;
};
