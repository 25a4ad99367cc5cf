// A program run in a real pseudo-terminal and read back through a terminal
// emulator (libvterm): what a user sees (characters, DOS colours, the cursor),
// keys as an xterm sends them, the exit status and whether the terminal's
// modes were put back. Waits pump the terminal until a condition holds or a
// timeout passes; nothing here sleeps for a fixed time.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/piped_run.h"

namespace testsupport {

using namespace std::chrono_literals;

struct SessionOptions {
    std::vector<std::string> args;  // argv[1..]
    std::string workingDirectory;   // where the program runs (empty: the current folder)
    std::vector<std::pair<std::string, std::string>> environment;  // set or override
    int rows = 25, columns = 80;
};

enum class Key {
    Enter,
    Esc,
    Space,
    Backspace,
    Up,
    Down,
    PageUp,
    PageDown,
    Home,
    End,
    F1,
    F2,
    F10,
    CtrlC
};

// The bytes an xterm sends for a key.
std::string_view keyBytes(Key key);

class TerminalSession {
  public:
    TerminalSession(const std::string& program, SessionOptions options);
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    void type(std::string_view bytes);  // raw bytes as a terminal sends them (UTF-8)
    void sendSignal(int signalNumber);  // to the program, as kill(1) sends it
    void press(Key key);                // xterm sequences

    // Looks in screenText(), whose rows are right-trimmed: a text that ends in
    // a blank at the end of its row ("X1= ") is found by row() instead.
    bool waitForText(std::string_view utf8, std::chrono::milliseconds timeout = 10s);
    bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 10s);

    std::string row(int row) const;                    // 1-based, the row's cells as UTF-8
    std::string screenText() const;                    // rows right-trimmed, joined by "\n"
    std::string character(int column, int row) const;  // UTF-8 of one cell (blank if empty)
    int attribute(int column, int row) const;          // DOS attribute: background*16+foreground
    bool bold(int column, int row) const;              // drawn in bold (SGR 1)
    std::pair<int, int> cursor() const;                // {column, row}, 1-based

    // Pumps the output until the program ends: its status, 128+signal, or -1
    // when the timeout passes first.
    int waitForExit(std::chrono::milliseconds timeout = 10s);
    bool exited() const;
    // The pty's modes after the exit equal those before the start.
    bool terminalModesRestored() const;
    std::string output() const;  // every byte the program wrote
    // The output replayed into a terminal of the same size: the screen text
    // (as screenText) after each piece that ends with `marker`, so a test sees
    // every state the program showed, however the bytes arrived.
    std::vector<std::string> screensAfterEach(std::string_view marker) const;

  private:
    struct State;
    void pump(std::chrono::milliseconds slice);
    std::unique_ptr<State> state_;
};

}  // namespace testsupport
