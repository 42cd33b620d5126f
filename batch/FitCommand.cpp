#include "FitCommand.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "ByteSink.h"
#include "Process.h"
#include "SystemFile.h"

namespace {

constexpr int kFitted = 0, kRefused = 2;

int Refuse(const std::string& message) {
    std::fprintf(stderr, "sk42batch: %s\n", message.c_str());
    return kRefused;
}

bool ReadText(const std::string& path, std::string& text) {
    std::ostringstream bytes;
    if (path == "-") {
        bytes << std::cin.rdbuf();
    } else {
        std::ifstream file(path, std::ios::binary);
        if (!file.is_open()) return false;
        bytes << file.rdbuf();
    }
    text = bytes.str();
    return true;
}

int WriteSystem(const TFitCommand& command, const TFitPoints& points, const TFitResult& result) {
    const TFitRequest& request = command.request;
    const std::string text = KeySystemText(command.name, request.known, points.zone, request.width,
                                           request.north, {&result, &points.points});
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

}  // namespace

int RunFit(const TFitCommand& command) {
    std::string text;
    if (!ReadText(command.points, text)) return Refuse(command.points + ": cannot be read");
    const auto read = ReadFitPoints(text, command.request);
    if (const auto* refused = std::get_if<std::string>(&read))
        return Refuse(command.points + ": " + *refused);
    const TFitPoints& points = std::get<TFitPoints>(read);
    const auto fit = FitSystem(command.request.model, points.points);
    if (const auto* refused = std::get_if<std::string>(&fit))
        return Refuse(command.points + ": " + *refused);
    const TFitResult& result = std::get<TFitResult>(fit);
    std::fputs(FitReport(command.request, points, result, command.name).c_str(), stdout);
    if (command.output.empty()) return kFitted;
    if (command.request.model == TFitModel::Helmert7)
        return Refuse("-o: a helmert7 fit is written as its pipeline above, not as a system file");
    return WriteSystem(command, points, result);
}
