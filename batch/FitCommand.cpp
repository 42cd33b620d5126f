#include "FitCommand.h"

#include <cstdio>
#include <optional>

#include "ByteSink.h"
#include "Process.h"
#include "Run.h"
#include "SystemFile.h"
#include "SystemFiles.h"

namespace {

constexpr int kFitted = 0, kRefused = 2;

int Refuse(const std::string& message) {
    std::fprintf(stderr, "sk42batch: %s\n", message.c_str());
    return kRefused;
}

// The whole file, or standard input for "-", as an input of known identity; the reason
// when it cannot be read.
std::optional<std::string> ReadText(const std::string& path, std::string& text, TRunInput& input) {
    std::string error;
    std::FILE* file = path == "-" ? stdin : OpenInputFile(path, error);
    if (!file) return path + ": " + error;
    input.name = path;
    if (!IdentifyOpenFile(file, input.identity)) input.identity = {};
    char block[4096];
    for (std::size_t read; (read = std::fread(block, 1, sizeof block, file)) > 0;)
        text.append(block, read);
    const bool failed = std::ferror(file) != 0;
    if (file != stdin) std::fclose(file);
    if (failed) return path + ": cannot be read";
    return std::nullopt;
}

int WriteSystem(const TFitCommand& command, const TFitPoints& points, const TFitResult& result) {
    const TFitRequest& request = command.request;
    const std::string text = FittedSystemText(request, points, result, command.name);
    // The file is written only when it reads back: a fit whose key is absurd is reported,
    // not kept.
    const auto reread = ReadSystemText(text, command.output);
    if (const auto* refused = std::get_if<std::string>(&reread))
        return Refuse("-o: the fitted system is refused: " + *refused);
    TOutputSink sink;
    std::string error;
    if (!sink.Open(command.output, error)) return Refuse(error);
    const TRemoveOnInterrupt guard(sink.TemporaryPath());
    if (!sink.Write(text, error)) return Refuse(sink.WriteFailure(error));
    if (!sink.Commit(error)) return Refuse(error);
    return kFitted;
}

// The reason the system file would replace the points' file, whatever name or link
// leads to either: the check conversions make of their outputs and inputs.
std::optional<std::string> OutputIsInput(const TFitCommand& command, const TRunInput& input) {
    TFileIdentity output;
    if (command.output.empty() || !IdentifyNamedFile(command.output, output) ||
        !InputThatIs(output, {input}))
        return std::nullopt;
    return "-o: " + command.output + " is the points file " +
           (command.points == "-" ? std::string("(standard input)") : command.points);
}

}  // namespace

int RunFit(const TFitCommand& command) {
    std::string text;
    TRunInput input;
    if (const auto reason = ReadText(command.points, text, input)) return Refuse(*reason);
    if (const auto reason = OutputIsInput(command, input)) return Refuse(*reason);
    const auto read = ReadFitPoints(text, command.request);
    if (const auto* refused = std::get_if<std::string>(&read))
        return Refuse(command.points + ": " + *refused);
    const TFitPoints& points = std::get<TFitPoints>(read);
    const auto fit =
        FitSystem(command.request.model, points.points, command.request.known.system->ellipsoid);
    if (const auto* refused = std::get_if<std::string>(&fit))
        return Refuse(command.points + ": " + *refused);
    const TFitResult& result = std::get<TFitResult>(fit);
    std::fputs(FitReport(command.request, points, result, command.name).c_str(), stdout);
    if (command.output.empty()) return kFitted;
    return WriteSystem(command, points, result);
}
