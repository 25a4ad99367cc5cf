// Drives a line program's step in-process as a piped run sees it: stdin reads
// the given answers, stdout and stderr are captured, so the LineConsole made
// here works in its plain transcript mode. The transcript is what a log of the
// run would hold.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "platform/line_console.h"
#include "platform/program_exit.h"

class ConsoleCapture {
  public:
    explicit ConsoleCapture(const std::string& input = {}) {
        std::fflush(stdout);
        savedIn_ = dup(STDIN_FILENO);
        savedOut_ = dup(STDOUT_FILENO);
        savedErr_ = dup(STDERR_FILENO);
        inFile_ = std::tmpfile();
        outFile_ = std::tmpfile();
        errFile_ = std::tmpfile();
        std::fwrite(input.data(), 1, input.size(), inFile_);
        std::fflush(inFile_);
        std::rewind(inFile_);
        dup2(fileno(inFile_), STDIN_FILENO);
        dup2(fileno(outFile_), STDOUT_FILENO);
        dup2(fileno(errFile_), STDERR_FILENO);
        console_ = std::make_unique<platform::LineConsole>();
    }
    ~ConsoleCapture() {
        finish();
        std::fclose(inFile_);
        std::fclose(outFile_);
        std::fclose(errFile_);
    }
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    platform::LineConsole& console() { return *console_; }

    // Runs a step; the exit status it stopped with, or nothing when it returned.
    template <typename Step>
    std::optional<int> run(Step&& step) {
        try {
            step(*console_);
        } catch (const platform::ProgramExit& stop) {
            return stop.status;
        }
        return std::nullopt;
    }

    // Ends the console (its last line is written out) and gives the
    // transcript; the standard streams are the test's own again.
    std::string transcript() {
        finish();
        return contents(outFile_);
    }
    std::string errors() {
        finish();
        return contents(errFile_);
    }

  private:
    void finish() {
        if (!console_)
            return;
        console_.reset();
        std::fflush(stderr);
        dup2(savedIn_, STDIN_FILENO);
        dup2(savedOut_, STDOUT_FILENO);
        dup2(savedErr_, STDERR_FILENO);
        close(savedIn_);
        close(savedOut_);
        close(savedErr_);
    }
    static std::string contents(std::FILE* file) {
        std::fflush(file);
        std::string text;
        std::rewind(file);
        for (int c; (c = std::fgetc(file)) != EOF;)
            text += static_cast<char>(c);
        return text;
    }

    std::unique_ptr<platform::LineConsole> console_;
    std::FILE* inFile_ = nullptr;
    std::FILE* outFile_ = nullptr;
    std::FILE* errFile_ = nullptr;
    int savedIn_ = -1, savedOut_ = -1, savedErr_ = -1;
};
