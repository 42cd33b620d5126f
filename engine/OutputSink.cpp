/*
 * Opens standard output, or a file written aside through TOutputFile, and on Commit flushes the
 * one or puts the other in place; every failure is worded by WriteFailure.
 */
#include "OutputSink.h"

#include <cerrno>
#include <cstring>

bool TOutputSink::Open(const std::string& path, std::string& message) {
    if (path.empty()) return true;
    // Set before opening, so that a failure to open already names the path.
    name_ = path;
    std::string reason;
    if (!output_.Open(path, reason)) {
        message = WriteFailure(reason);
        return false;
    }
    file_ = output_.File();
    return true;
}

bool TOutputSink::Commit(std::string& message) {
    std::string reason;
    if (file_ == stdout) {
        if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
        reason = std::strerror(errno);
    } else if (output_.Commit(reason)) {
        return true;
    }
    message = WriteFailure(reason);
    return false;
}

std::string TOutputSink::WriteFailure(const std::string& reason) const {
    return "cannot write " + name_ + ": " + reason;
}
