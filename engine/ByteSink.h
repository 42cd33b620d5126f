// Where a run writes its bytes: standard output, a file written aside and put in place
// only when complete (TOutputFile), or text in memory.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "OutputFile.h"

class TByteSink {
  public:
    virtual ~TByteSink() = default;
    // False, with the system's reason, when the bytes could not all be written.
    virtual bool Write(std::string_view bytes, std::string& reason) = 0;
    // Ends what was written so that only putting it in place is left (a library's file
    // closed and checked, everything on the disk); false with the message to show.
    virtual bool Finish(std::string& message) {
        (void)message;
        return true;
    }
    // Puts everything written in place, finishing it first where that is not done; false
    // with the message to show.
    virtual bool Commit(std::string& message) = 0;
    // Drops what was written where it can: the target stays as it was.
    virtual void Abandon() {}
    // "cannot write <name>: <reason>".
    virtual std::string WriteFailure(const std::string& reason) const = 0;
};

class TOutputSink : public TByteSink {
  public:
    // An empty path is standard output. False with the message to show.
    bool Open(const std::string& path, std::string& message);
    // The file written aside until Commit; empty for standard output or a device.
    const std::string& TemporaryPath() const { return output_.TemporaryPath(); }

    bool Write(std::string_view bytes, std::string& reason) override;
    bool Finish(std::string& message) override;
    // Flushes standard output, or puts the file in place.
    bool Commit(std::string& message) override;
    void Abandon() override { output_.Abandon(); }
    std::string WriteFailure(const std::string& reason) const override;

  private:
    TOutputFile output_;
    std::FILE* file_ = stdout;
    std::string name_ = "standard output";
    bool unbuffered_ = false;
};

// Bytes kept in memory, in full once committed.
class TTextSink : public TByteSink {
  public:
    bool Write(std::string_view bytes, std::string&) override {
        text_.append(bytes);
        return true;
    }
    bool Commit(std::string&) override { return true; }
    void Abandon() override { text_.clear(); }
    std::string WriteFailure(const std::string& reason) const override {
        return "cannot keep the text: " + reason;
    }
    const std::string& Text() const { return text_; }

  private:
    std::string text_;
};
