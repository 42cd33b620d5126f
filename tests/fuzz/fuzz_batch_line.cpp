// The batch program's line reading on any bytes: the line reader gives back exactly the
// lines of the input (a UTF-8 byte order mark dropped; UTF-16 input, which it decodes,
// only has to read without fault), and each line becomes a copied line (in UTF-8) or a row of ten
// fields that starts with its number and ends in "ok" exactly when nothing failed. The first byte
// chooses the options.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "CsvFields.h"
#include "ByteSource.h"
#include "Cp1251.h"
#include "LineConverter.h"
#include "LineReader.h"
#include "RowWriter.h"

namespace {

// CR, LF and CRLF each end a line.
std::vector<std::string> ExpectedLines(const std::string& input) {
    std::vector<std::string> lines;
    std::size_t start = input.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    while (start < input.size()) {
        std::size_t end = input.find_first_of("\r\n", start);
        if (end == std::string::npos) end = input.size();
        lines.push_back(input.substr(start, end - start));
        start = end + (input.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

// WGS 84, SK-42 or its plane, in degrees or DMS, north or south, in a chosen zone or not.
TJob JobFrom(uint8_t choice) {
    TJob job;
    const TSystemPtr sk42 = BuiltInSystems().At(kSk42Id);
    const TEndpoint sources[] = {
        {BuiltInSystems().At(kWgs84Id), false}, {sk42, false}, {sk42, true}};
    job.conversion.from = sources[choice % 3];
    job.output.dms = choice & 4;
    job.conversion.south = job.conversion.from.plane && (choice & 8);
    if (choice & 16) job.conversion.zone = 1 + (choice >> 5) * 8;
    return job;
}

// A converter and a writer per choice of options, kept: the converter keeps its
// transformations.
struct TFuzzRun {
    explicit TFuzzRun(const TJob& job) : converter(job), writer(job) {}
    TLineConverter converter;
    TRowWriter writer;
    TPointRecord record;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    TTextSource source(input);
    TLineReader reader(source);
    std::vector<std::string> lines;
    std::string line;
    bool truncated;
    while (reader.Next(line, truncated)) lines.push_back(line);
    const bool utf16 = input.rfind("\xFF\xFE", 0) == 0 || input.rfind("\xFE\xFF", 0) == 0;
    if (!utf16 && lines != ExpectedLines(input)) std::abort();

    static std::map<uint8_t, TFuzzRun> runs;
    TFuzzRun& run = runs.try_emplace(data[0], JobFrom(data[0])).first->second;
    std::vector<std::string> fields;
    std::string reason;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string row;
        const bool isPoint = run.converter.ConvertLine(
            lines[i], {static_cast<long long>(i + 1), "fuzz"}, TRowLayout(), run.record);
        if (isPoint)
            run.writer.Append(run.record, row);
        else
            run.writer.CopyThrough(lines[i], row);
        if (row.empty() || row.back() != '\n') std::abort();
        row.pop_back();
        if (!isPoint) {
            if (row != Utf8WithCp1251Bytes(lines[i])) std::abort();  // copied, in UTF-8
            continue;
        }
        // The row reads back as its line number, nine values and the status.
        std::size_t count = 0;
        if (!SplitFields(row, ';', fields, count, reason) || count != 10 ||
            fields[0] != std::to_string(i + 1) || (fields[9] == "ok") != !run.record.Failed())
            std::abort();
    }
    return 0;
}
