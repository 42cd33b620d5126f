// The office and GIS formats, which GDAL and libxlsxwriter write and read, live in a
// module of the programs' own (libsk42formats.so, beside the classic library) that is
// loaded the first time a run uses one of them: linked into the programs, GDAL and the
// hundred libraries it brings were loaded, and their symbols bound, at every start,
// which tripled the start-up time of every run. The module has no copy of the engine: the
// programs export their symbols and the loader binds the module to them, so that one
// table of systems, one projection library and one set of every other state serve both.
// On Windows the formats are linked in.
#pragma once

#include <memory>
#include <string>

#include "GdalSource.h"
#include "TableSink.h"

struct TFormatsModule {
    const char* version;  // of the programs it was built with
    // The sink of a table format's output: a workbook, a sheet, layers or a drawing.
    std::unique_ptr<TTableSink> (*makeSink)(const TJob& job);
    std::unique_ptr<TGdalRows> (*makeRows)();
};

// The formats, loaded once for the process; null with the reason where they cannot be.
const TFormatsModule* FormatsModule(std::string& reason);

// The module's entry point, its name for the loader.
extern "C" const TFormatsModule* sk42_formats();
