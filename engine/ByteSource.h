// Where a run reads its bytes: an open file or stream, or text in memory (a pasted list).
// The readers see only this, never the system's files.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "SystemFiles.h"

class TByteSource {
  public:
    virtual ~TByteSource() = default;
    // Up to room bytes into into; fewer only at the end or on an error, which Error() then
    // names (the system's reason).
    virtual std::size_t Read(char* into, std::size_t room) = 0;
    const std::string& Error() const { return error_; }
    // What the file read from is now (its size included), so that a reader can tell a
    // file that changed while it was read; false when there is no file to ask.
    virtual bool IdentifyNow(TFileIdentity&) const { return false; }

  protected:
    std::string error_;
};

// An open file or stream, closed at the end unless it is standard input.
class TFileSource : public TByteSource {
  public:
    explicit TFileSource(std::FILE* file) : file_(file) {}
    ~TFileSource() override;
    TFileSource(const TFileSource&) = delete;
    TFileSource& operator=(const TFileSource&) = delete;
    std::size_t Read(char* into, std::size_t room) override;
    bool IdentifyNow(TFileIdentity& identity) const override;

  private:
    std::FILE* file_;
};

// Bytes held in memory.
class TTextSource : public TByteSource {
  public:
    explicit TTextSource(std::string text) : text_(std::move(text)) {}
    std::size_t Read(char* into, std::size_t room) override;

  private:
    std::string text_;
    std::size_t position_ = 0;
};
