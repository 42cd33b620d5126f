/*
 * Picks GDAL's input format by a path's extension, rewrites a layer job so its point pair comes
 * first, and gets row readers from the formats module, which is loaded on first use. ReadGdalHead
 * uses all three to build a preview: it opens the file without checking its system and joins the
 * rows as tab-separated lines.
 */
#include "GdalSource.h"

#include "Formats.h"
#include "GisSidecars.h"

namespace {

constexpr const char* kLayerExtensions[] = {".gpkg", ".shp", ".tab", ".mif", ".dxf",
                                            ".kml",  ".geojson", ".fgb"};
constexpr const char* kSheetExtensions[] = {".xlsx", ".xls", ".ods"};

}  // namespace

std::optional<TInputFormat> GdalInputFormat(const std::string& path) {
    for (const char* extension : kLayerExtensions)
        if (HasExtension(path, extension)) return TInputFormat::Layer;
    for (const char* extension : kSheetExtensions)
        if (HasExtension(path, extension)) return TInputFormat::Sheet;
    return std::nullopt;
}

TJob RowsJob(const TJob& job) {
    if (job.input.format != TInputFormat::Layer) return job;
    TJob rows = job;
    rows.input.header = true;
    // The point's two fields are columns 1 and 2 of each line, since Next writes the point first.
    rows.input.columns = {{{1, {}}, {2, {}}}};
    return rows;
}

std::unique_ptr<TGdalRows> MakeGdalRows(std::string& reason) {
    const TFormatsModule* formats = FormatsModule(reason);
    return formats ? formats->makeRows() : nullptr;
}

bool ReadGdalHead(const std::string& name, std::size_t rows, std::string& head,
                  std::string& message) {
    const std::optional<TInputFormat> format = GdalInputFormat(name);
    TJob job;
    // A name with no known extension is still tried as a layer, and Open's reason goes into the
    // message.
    job.input.format = format.value_or(TInputFormat::Layer);
    job.input.delimiter = '\t';
    std::string reason;
    const std::unique_ptr<TGdalRows> reader = MakeGdalRows(reason);
    if (!reader || !reader->Open(name, job, reason, false)) {
        message = "cannot read " + name + ": " + reason;
        return false;
    }
    head.clear();
    std::string line;
    long long number = 0;
    std::optional<TReason> refusal;
    // The `<=` reads rows + 1 lines, so a layer's header row 0 comes with the rows asked for. For
    // example, rows 5 gives up to 6 lines.
    for (std::size_t i = 0; i <= rows && reader->Next(line, number, refusal); ++i)
        head.append(line).append(1, '\n');
    // Error is empty when the rows simply ran out, so a short file still succeeds with fewer
    // lines.
    if (!reader->Error().empty()) message = "cannot read " + name + ": " + reader->Error();
    return reader->Error().empty();
}
