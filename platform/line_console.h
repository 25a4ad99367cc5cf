// The console of the line programs: an 80-column screen line whatever the
// terminal's width, the cursor column tracked here, lines read with echo and
// single keys read without. When stdout is not a terminal the output is a
// plain transcript: the lines a user would see at the end, each whole (no
// 80-column wrap), without escape sequences and without the texts that the
// program erased. When stdin is not a terminal
// each answer read is echoed into the output. Lines that report an error or
// a stop go to stderr; on a terminal they appear where they would have.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/keyboard.h"

namespace platform {

class LineConsole {
  public:
    static constexpr int kWidth = 80;

    LineConsole();
    ~LineConsole();
    LineConsole(const LineConsole&) = delete;
    LineConsole& operator=(const LineConsole&) = delete;

    // Writes CP437 text at the cursor; "\n" ends the line, and on a terminal
    // a line that reaches column 80 goes on at column 1 of the next.
    void write(std::string_view text);
    void writeLine(std::string_view text = {});
    // 80 x CP437 0xC4: fills one screen line, the cursor ends on the next.
    void separatorLine();
    // A line that reports an error or a stop: on a row of its own, after
    // everything written so far, to stderr.
    void reportLine(std::string_view text);

    int column() const { return column_; }  // 1 to 80

    void clearScreen();
    // Cursor to column 1 of its row, the row cleared.
    void eraseLine();
    // Cursor `count` columns to the left, the rest of the row cleared.
    void eraseBack(int count);
    // Cursor to column 1 of the row above, that row cleared.
    void eraseLineAbove();

    // One line of input (CP437), at most maxLength bytes kept; nothing when
    // the input has ended.
    std::optional<std::string> readLine(std::size_t maxLength = 255);
    // One key without echo: its code, 0 for an extended key (cursor and
    // function keys), 27 for Esc; nothing at the end of input.
    // The terminal stays raw until endKeyQuestion, the next readLine or the
    // console's end, so that keys pressed between two reads are not echoed.
    std::optional<int> readKey();
    // The one end of a line program whose input ended while an answer was
    // awaited: the question's row is ended, `report` goes to stderr as one
    // line, and the run ends with `status` (a ProgramExit).
    [[noreturn]] void endRunAtEndOfInput(std::string_view report, int status);
    // The terminal's line mode again, once a question answered by keys is settled.
    void endKeyQuestion();
    // From a pipe or a file, a key answer is usually typed as a line: a line
    // end right after the key (LF or CR LF) belongs to that answer, so the
    // next readLine passes over it instead of taking it as an empty answer.
    void keyAnswerOwnsItsLineEnd();

    // Rings the terminal bell (only when the output is a terminal), after
    // the text written so far.
    void bell();

    void flush();
    // Writes out everything up to the last ended row, which a transcript
    // otherwise keeps back in case it is erased: another program's output
    // (a started command interpreter) then follows it in order.
    void commitEndedRows();
    bool plainOutput() const { return plainOutput_; }

  private:
    void newLine();
    void endLine();  // "\n" as the screen shows it
    void emitGlyph(char c);

    bool plainOutput_;
    bool terminalInput_;
    int column_ = 1;
    std::string out_;                      // terminal output not yet written
    std::string current_;                  // plain mode: the row being written
    std::optional<std::string> previous_;  // plain mode: the last ended row, still erasable
    keyboard::KeyReader input_;
    bool keyMode_ = false;           // readKey left the terminal raw
    bool lineEndOwedToKey_ = false;  // see keyAnswerOwnsItsLineEnd
    bool wrapOwed_ = false;          // plain mode: a row filled to column 80 by a text's end
};

}  // namespace platform
