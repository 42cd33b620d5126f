/*
 * Hands the programs one table for the formats module: its version, a maker of output sinks and a
 * maker of readers of rows from GDAL layers.
 */
#include "FormatsEntries.h"

#include "GdalRows.h"
#include "GdalSinks.h"
#include "XlsxSink.h"

namespace {

std::unique_ptr<TTableSink> MakeSink(const TJob& job) {
    // XLSX output has its own writer; every other output format goes to a GDAL sink.
    if (job.output.format == TOutputFormat::Xlsx) return std::make_unique<TXlsxSink>(job);
    return MakeGdalSink(job);
}

std::unique_ptr<TGdalRows> MakeRows() { return std::make_unique<TGdalLayerRows>(); }

}  // namespace

const TFormatsModule& FormatsEntries() {
    // Built on the first call and returned by reference for the rest of the process.
    static const TFormatsModule entries{SK42_VERSION, MakeSink, MakeRows};
    return entries;
}
