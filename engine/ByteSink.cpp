/*
 * Writes a run's bytes either to standard output or, through TOutputFile, to a file written aside
 * and put in place on Commit. Each failure becomes a message that names the target. file_ starts
 * as stdout and moves to the file only after a successful Open.
 */
#include "ByteSink.h"

#include <cerrno>
#include <cstring>

bool TOutputSink::Open(const std::string& path, std::string& message) {
    if (path.empty()) return true;
    name_ = path;
    std::string reason;
    if (!output_.Open(path, reason)) {
        message = WriteFailure(reason);
        return false;
    }
    file_ = output_.File();
    return true;
}

bool TOutputSink::Write(std::string_view bytes, std::string& reason) {
    // Rows leave in blocks of their own; a stream buffer would only copy them once more.
    if (!unbuffered_) std::setvbuf(file_, nullptr, _IONBF, 0);
    unbuffered_ = true;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size()) return true;
    reason = std::strerror(errno);
    return false;
}

bool TOutputSink::Finish(std::string& message) {
    std::string reason;
    // Standard output has nothing to finish; Commit flushes it instead.
    if (file_ == stdout || output_.Finish(reason)) return true;
    message = WriteFailure(reason);
    return false;
}

bool TOutputSink::Commit(std::string& message) {
    std::string reason;
    if (file_ == stdout) {
        // ferror also reports an error left on the stream by an earlier operation, not only by
        // this flush.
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
