// Running the built sk42batch in a test: a folder of its own for the files, its
// standard streams captured, its exit status.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

struct ProgramRun {
    std::string out, err;
    int status;
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);) rows.push_back(line);
        return rows;
    }
};

// A text naming files of the test's folder as "@/name".
inline std::string InFolder(std::string text, const fs::path& folder) {
    for (std::size_t at; (at = text.find('@')) != std::string::npos;)
        text.replace(at, 1, folder.string());
    return text;
}

inline std::vector<std::string> Fields(const std::string& row) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(row);
    while (std::getline(in, field, ';')) fields.push_back(field);
    if (!row.empty() && row.back() == ';') fields.push_back("");
    return fields;
}

class Sk42Batch : public testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("sk42batch-" + std::to_string(getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string File(const std::string& name, const std::string& text) {
        const fs::path path = folder_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    static std::string Slurp(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // How the program is started beyond its arguments.
    struct Setup {
        std::string input;                     // standard input, a file made from this text
        std::string stdinPath;                 // or this file
        std::string stdoutPath;                // standard output to this file instead of a capture
        bool appendStdout = false;             // opened as ">>" would
        long fileSizeLimit = -1;               // bytes a written file may hold, as on a full disk
        long openFilesLimit = -1;              // files the program may hold open at once
        std::string program = SK42BATCH_PATH;  // or another tool, for looking at its output
        std::vector<std::string> environment = {};  // "NAME=value", set for the program
        std::string workingDirectory = {};          // its current folder, else the test's
    };

    // Runs the program with arguments; never a shell string built from the inputs.
    ProgramRun Program(std::vector<std::string> arguments, const std::string& input = "") {
        Setup setup;
        setup.input = input;
        return Program(std::move(arguments), setup);
    }
    ProgramRun Program(std::vector<std::string> arguments, const Setup& setup) {
        const std::string in =
            setup.stdinPath.empty() ? File("stdin", setup.input) : setup.stdinPath;
        const fs::path out =
            setup.stdoutPath.empty() ? folder_ / "stdout" : fs::path(setup.stdoutPath);
        const fs::path err = folder_ / "stderr";
        pid_t child = fork();
        if (child == 0) {
            Redirect(in, O_RDONLY, STDIN_FILENO);
            Redirect(out, O_WRONLY | O_CREAT | (setup.appendStdout ? O_APPEND : O_TRUNC),
                     STDOUT_FILENO);
            Redirect(err, O_WRONLY | O_CREAT | O_TRUNC, STDERR_FILENO);
            if (setup.fileSizeLimit >= 0) {
                const rlimit limit{static_cast<rlim_t>(setup.fileSizeLimit),
                                   static_cast<rlim_t>(setup.fileSizeLimit)};
                setrlimit(RLIMIT_FSIZE, &limit);
                std::signal(SIGXFSZ, SIG_IGN);
            }
            if (setup.openFilesLimit >= 0) {
                const rlimit limit{static_cast<rlim_t>(setup.openFilesLimit),
                                   static_cast<rlim_t>(setup.openFilesLimit)};
                setrlimit(RLIMIT_NOFILE, &limit);
            }
            for (const std::string& variable : setup.environment) putenv(strdup(variable.c_str()));
            if (!setup.workingDirectory.empty() && chdir(setup.workingDirectory.c_str()) != 0)
                _exit(126);
            Exec(setup.program, arguments);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return {setup.stdoutPath.empty() ? Slurp(out) : "", Slurp(err),
                WIFEXITED(status) ? WEXITSTATUS(status) : -1};
    }
    static void Redirect(const fs::path& path, int flags, int descriptor) {
        const int opened = open(path.c_str(), flags, 0644);
        dup2(opened, descriptor);
        close(opened);
    }
    [[noreturn]] static void Exec(const std::string& program, std::vector<std::string>& arguments) {
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (auto& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }

    fs::path folder_;
};
