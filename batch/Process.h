// What sk42batch asks of its process: the command line, the terminal, the cores, and
// the removal of the output's temporary file when the process is interrupted.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// Whether the stream is an interactive terminal (for the progress line).
bool IsTerminal(std::FILE* stream);

// The cores this process may run on (taskset, a container's share, a job object), at
// least one.
unsigned UsableCores();

// The command line as UTF-8 texts, the program's name first. Standard input and output
// carry bytes untranslated, and messages on a console read in the console's language.
std::vector<std::string> PrepareProcess(int argc, char** argv);

// While one lives, an interrupt (Ctrl+C, a closed terminal or console, a broken pipe)
// removes the file at path, or the folder at path and the files in it, before the process
// ends. One at a time per process; an empty
// path guards nothing.
// From now on an interrupt neither removes the pending file nor ends the process: the
// run's files are being put in place, and the program ends with the status of what it did.
void OutlastInterrupts();

class TRemoveOnInterrupt {
  public:
    explicit TRemoveOnInterrupt(const std::string& path);
    ~TRemoveOnInterrupt();
    TRemoveOnInterrupt(const TRemoveOnInterrupt&) = delete;
    TRemoveOnInterrupt& operator=(const TRemoveOnInterrupt&) = delete;

  private:
    bool armed_ = false;
};
