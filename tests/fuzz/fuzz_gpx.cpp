// The GPX reader on any bytes: no crash, an end to the reading, and points in document
// order, each on a line of the file (an error or not). A file read to its end is written
// out again as GPX that is well-formed XML, its routes and tracks around its points.
#include <cstdint>
#include <cstdlib>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "GpxFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string input(reinterpret_cast<const char*>(data), size);
    TTextSource source(input);
    TGpxReader reader(source);
    std::vector<TGpxPoint> points;
    std::size_t calls = 0;
    while (reader.Next(points))
        if (++calls > size + 2) std::abort();  // one block a call, and one more for the end
    // XML ends a line at LF, CR LF and a lone CR.
    long long lines = 1;
    for (std::size_t i = 0; i < input.size(); ++i)
        lines += input[i] == '\n' ||
                 (input[i] == '\r' && (i + 1 == input.size() || input[i + 1] != '\n'));
    long long previous = 1;
    for (const TGpxPoint& point : points) {
        if (point.line < previous || point.line > lines) std::abort();
        previous = point.line;
    }
    if (!reader.Error().empty()) return 0;
    std::string output = GpxHeader({"fuzz", "gost-2001", 6, "points", "", {}});
    for (const TGpxPoint& point : points) {
        output += point.lead;
        if (point.kind != TGpxItemKind::End)
            AppendGpxPoint(output, &point, 55.75, 37.62, {"1", "zone=7"},
                           {{"zone", TColumnKind::Integer, "7"}});
    }
    output += kGpxFooter;
    pugi::xml_document document;
    if (!document.load_buffer(output.data(), output.size())) std::abort();
    return 0;
}
