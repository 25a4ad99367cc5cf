#include "platform/line_console.h"

#include <cstdio>

#include "platform/cp437.h"
#include "platform/input_bytes.h"
#include "platform/program_exit.h"
#include "platform/speaker.h"
#include "platform/terminal.h"

namespace platform {

LineConsole::LineConsole()
    : plainOutput_(!terminal::stdoutIsTerminal()),
      terminalInput_(terminal::stdinIsTerminal()),
      input_(kStandardInput, !terminalInput_) {}

LineConsole::~LineConsole() {
    endKeyQuestion();
    if (plainOutput_ && !current_.empty())
        newLine();
    if (plainOutput_ && previous_) {
        out_ += cp437::toUtf8(*previous_) + "\n";
        previous_.reset();
    }
    flush();
}

void LineConsole::emitGlyph(char c) {
    if (plainOutput_) {
        current_ += c;
    } else {
        auto code = static_cast<unsigned char>(c);
        if (code >= 32 && code < 127) {
            out_ += c;
        } else {
            cp437::appendUtf8(out_, cp437::toUnicode(code));
        }
    }
}

void LineConsole::newLine() {
    if (plainOutput_) {
        if (previous_)
            out_ += cp437::toUtf8(*previous_) + "\n";
        previous_ = std::move(current_);
        current_.clear();
        // Keep the transcript flowing: only the last ended row stays erasable.
        if (out_.size() > 4096)
            flush();
    } else {
        out_ += "\r\n";
    }
    column_ = 1;
}

void LineConsole::write(std::string_view text) {
    for (char c : text) {
        if (c == '\n') {
            newLine();
            continue;
        }
        if (c == '\r')
            continue;
        emitGlyph(c);
        if (++column_ > kWidth)
            newLine();
    }
}

void LineConsole::writeLine(std::string_view text) {
    write(text);
    newLine();
}

void LineConsole::separatorLine() {
    write(std::string(kWidth, '\xC4'));
}

void LineConsole::clearScreen() {
    if (plainOutput_) {
        if (!current_.empty())
            newLine();
    } else {
        out_ += "\x1b[H\x1b[2J";
    }
    column_ = 1;
}

void LineConsole::eraseLine() {
    if (plainOutput_) {
        current_.clear();
    } else {
        out_ += "\r\x1b[K";
    }
    column_ = 1;
}

void LineConsole::eraseBack(int count) {
    if (count > column_ - 1)
        count = column_ - 1;
    if (count <= 0)
        return;
    if (plainOutput_) {
        current_.resize(current_.size() >= static_cast<std::size_t>(count)
                            ? current_.size() - static_cast<std::size_t>(count)
                            : 0);
    } else {
        out_ += "\x1b[" + std::to_string(count) + "D\x1b[K";
    }
    column_ -= count;
}

void LineConsole::eraseLineAbove() {
    if (plainOutput_) {
        current_ = "";
        previous_.reset();
    } else {
        out_ += "\r\x1b[1A\x1b[K";
    }
    column_ = 1;
}

void LineConsole::bell() {
    flush();
    speaker::ringBell();
}

void LineConsole::flush() {
    if (out_.empty())
        return;
    terminal::writeToStdout(out_);
    out_.clear();
}

void LineConsole::commitEndedRows() {
    if (plainOutput_ && previous_) {
        out_ += cp437::toUtf8(*previous_) + "\n";
        previous_.reset();
    }
    flush();
}

std::optional<std::string> LineConsole::readLine(std::size_t maxLength) {
    endKeyQuestion();
    flush();
    std::optional<keyboard::KeyReader::Line> read;
    for (;;) {
        read = input_.nextLine();
        if (!read)
            return std::nullopt;
        const bool lineEndOfKey =
            lineEndOwedToKey_ && read->ended && (read->bytes.empty() || read->bytes == "\r");
        lineEndOwedToKey_ = false;
        if (!lineEndOfKey)
            break;
    }
    std::string& raw = read->bytes;
    if (!raw.empty() && raw.back() == '\r')
        raw.pop_back();
    std::string line = cp437::fromUtf8(raw);
    if (line.size() > maxLength)
        line.resize(maxLength);
    if (terminalInput_ && !plainOutput_) {
        // The terminal echoed the line and its Enter; a line ended by the end
        // of input (Ctrl-D) had no Enter, so its row is ended here.
        if (!read->ended)
            out_ += "\r\n";
        column_ = 1;
    } else {
        write(line);  // echo, so that a piped run reads like the screen
        newLine();
    }
    return line;
}

std::optional<int> LineConsole::readKey() {
    lineEndOwedToKey_ = false;
    // Raw mode before the question shows, and kept until the question is
    // settled: keys pressed as soon as it appears, or between two keys of one
    // question, must not be echoed by the terminal's line mode.
    if (terminalInput_ && !keyMode_) {
        terminal::enterRawMode(true);
        keyMode_ = true;
    }
    flush();
    std::optional<keyboard::DosKey> key = input_.next();
    if (!key)
        return std::nullopt;
    return key->extended ? 0 : key->code;
}

void LineConsole::keyAnswerOwnsItsLineEnd() {
    lineEndOwedToKey_ = !terminalInput_;
}

void LineConsole::endRunAtEndOfInput(std::string_view report, int status) {
    endKeyQuestion();
    if (column_ > 1)
        writeLine();
    commitEndedRows();  // the screen's text first, then the report below it
    std::string line = std::string(report) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    throw ProgramExit{status};
}

void LineConsole::endKeyQuestion() {
    if (!keyMode_)
        return;
    terminal::leaveRawMode();
    keyMode_ = false;
}

}  // namespace platform
