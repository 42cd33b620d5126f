// The batch program's line reading on any bytes: the line reader gives back exactly the
// lines of the input (a UTF-8 byte order mark dropped; UTF-16 input, which it decodes,
// only has to read without fault), and each line becomes a copied line (in UTF-8) or a row of ten
// fields that starts with its number and ends in "ok" exactly when nothing failed. The first byte
// chooses the options.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "BatchConverter.h"
#include "BatchFields.h"
#include "Cp1251.h"
#include "LineReader.h"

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

TBatchOptions OptionsFrom(uint8_t choice) {
    TBatchOptions options;
    options.from = static_cast<TBatchSource>(choice % 3);
    options.dms = choice & 4;
    options.south = options.from == TBatchSource::Gk && (choice & 8);
    if (choice & 16) options.zone = 1 + (choice >> 5) * 8;
    return options;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::FILE* file = fmemopen(const_cast<char*>(input.data()), input.size(), "rb");
    if (!file) return 0;  // fmemopen refuses an empty buffer
    TLineReader reader(file);
    std::vector<std::string> lines;
    std::string line;
    bool truncated;
    while (reader.Next(line, truncated)) lines.push_back(line);
    std::fclose(file);
    const bool utf16 = input.rfind("\xFF\xFE", 0) == 0 || input.rfind("\xFE\xFF", 0) == 0;
    if (!utf16 && lines != ExpectedLines(input)) std::abort();

    // One converter per choice of options, kept: it keeps its transformations.
    static std::map<uint8_t, TBatchConverter> converters;
    TBatchConverter& converter =
        converters.try_emplace(data[0], OptionsFrom(data[0])).first->second;
    std::vector<std::string> fields;
    std::string reason;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string row;
        const TBatchLine result =
            converter.ConvertLine(lines[i], {static_cast<long long>(i + 1), "fuzz"}, row);
        if (row.empty() || row.back() != '\n') std::abort();
        row.pop_back();
        if (!result.isPoint) {
            if (row != Utf8WithCp1251Bytes(lines[i])) std::abort();  // copied, in UTF-8
            continue;
        }
        // The row reads back as its line number, nine values and the status.
        std::size_t count = 0;
        if (!SplitFields(row, ';', fields, count, reason) || count != 10 ||
            fields[0] != std::to_string(i + 1) || (fields[9] == "ok") != result.failure.empty())
            std::abort();
    }
    return 0;
}
