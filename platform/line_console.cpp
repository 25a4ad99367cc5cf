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
        out_ += cp437::toTerminal(*previous_) + "\n";
        previous_.reset();
    }
    flush();
}

void LineConsole::emitGlyph(char c) {
    if (plainOutput_) {
        current_ += c;
    } else {
        cp437::appendToTerminal(out_, static_cast<std::uint8_t>(c));
    }
}

void LineConsole::newLine() {
    if (plainOutput_) {
        if (previous_)
            out_ += cp437::toTerminal(*previous_) + "\n";
        previous_ = std::move(current_);
        current_.clear();
        // Keep the transcript flowing: only the last ended row stays erasable.
        if (out_.size() > 4096)
            flush();
    } else {
        out_ += "\r\n";
    }
    column_ = 1;
    wrapOwed_ = false;
}

void LineConsole::write(std::string_view text) {
    for (char c : text) {
        if (c == '\n') {
            endLine();
            continue;
        }
        if (c == '\r')
            continue;
        if (wrapOwed_)
            newLine();
        emitGlyph(c);
        // The 80-column screen: only a terminal's rows wrap. A transcript
        // keeps a text that runs past column 80 whole, so that a search of a
        // log finds it; a text that ends exactly at column 80 (a full row of
        // a table, the separator) ends its row as on the screen.
        if (++column_ > kWidth && !plainOutput_)
            newLine();
    }
    if (plainOutput_ && column_ == kWidth + 1)
        wrapOwed_ = true;
}

void LineConsole::writeLine(std::string_view text) {
    write(text);
    // A line of exactly 80 columns is one whole line in a transcript.
    if (plainOutput_ && wrapOwed_ && !text.empty())
        newLine();
    else
        endLine();
}

void LineConsole::endLine() {
    // A row filled to column 80 has ended on the screen: the line end makes
    // an empty row there, and so it does in a transcript.
    if (wrapOwed_)
        newLine();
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
    wrapOwed_ = false;
}

void LineConsole::eraseLine() {
    if (plainOutput_) {
        current_.clear();
    } else {
        out_ += "\r\x1b[K";
    }
    column_ = 1;
    wrapOwed_ = false;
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
    wrapOwed_ = false;
}

void LineConsole::eraseLineAbove() {
    if (plainOutput_) {
        current_ = "";
        previous_.reset();
    } else {
        out_ += "\r\x1b[1A\x1b[K";
    }
    column_ = 1;
    wrapOwed_ = false;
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
        out_ += cp437::toTerminal(*previous_) + "\n";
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
        wrapOwed_ = false;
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

void LineConsole::reportLine(std::string_view text) {
    // On a terminal that shows both, the report goes on at the cursor, as it
    // did on the screen; a transcript, or a terminal that does not get the
    // report, has its row ended first.
    const bool sameScreen = !plainOutput_ && terminal::stderrIsTerminal();
    if (column_ > 1 && !sameScreen)
        newLine();
    commitEndedRows();  // the output so far first, then the report
    std::string line = cp437::toTerminal(text) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    // A report that filled its screen row to column 80 was followed by an
    // empty row (the row's wrap, then its line end): so it still is.
    if (sameScreen && !text.empty() &&
        (static_cast<std::size_t>(column_ - 1) + text.size()) % kWidth == 0) {
        out_ += "\r\n";
        flush();
    }
    column_ = 1;
    wrapOwed_ = false;
}

void LineConsole::endRunAtEndOfInput(std::string_view report, int status) {
    endKeyQuestion();
    if (column_ > 1)
        writeLine();  // the question's row ends: the report stands below it
    reportLine(report);
    throw ProgramExit{status};
}

void LineConsole::endKeyQuestion() {
    if (!keyMode_)
        return;
    terminal::leaveRawMode();
    keyMode_ = false;
}

}  // namespace platform
