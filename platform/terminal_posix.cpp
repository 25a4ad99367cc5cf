// The terminal's modes and output on a POSIX system. The restore, and the
// stop and resume hooks, are safe inside a signal handler: the break signals
// (break_signals_posix.cpp) call them.
#include "platform/terminal.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "platform/terminal_posix.h"

namespace platform::terminal {
namespace {

// Kept in plain static storage so that the signal handlers can use them.
termios savedModes{};
// The raw settings last asked for, kept so that resume() can apply them again without working them
// out inside a signal handler.
termios rawModes{};
bool modesSaved = false;
volatile sig_atomic_t rawActive = 0;
// Two copies, so that a signal arriving while one is set finds the other whole.
std::array<std::array<char, 256>, 2> restoreSequences{};
std::array<std::size_t, 2> restoreLengths{};
volatile sig_atomic_t activeRestore = 0;
int screenDescriptor = STDOUT_FILENO;

// One write() may take only part of the bytes, so the loop goes on from `done`. EINTR means
// nothing was written and the same rest is tried again; any other error drops what is left.
void writeAll(int fileDescriptor, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t written = ::write(fileDescriptor, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        done += static_cast<std::size_t>(written);
    }
}

}  // namespace

void writeToStdout(const std::string& bytes) {
    writeAll(STDOUT_FILENO, bytes);
}

bool drawOnControllingTerminal() {
    int descriptor = ::open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    // Set only once the open succeeded: on failure the screen stays the descriptor it was.
    screenDescriptor = descriptor;
    return true;
}

int screen() {
    return screenDescriptor;
}

void writeToScreen(const std::string& bytes) {
    writeAll(screenDescriptor, bytes);
}

bool screenIsTerminal() {
    return isatty(screenDescriptor) != 0;
}

bool stdinIsTerminal() {
    return isatty(STDIN_FILENO) != 0;
}
bool stdoutIsTerminal() {
    return isatty(STDOUT_FILENO) != 0;
}
bool stderrIsTerminal() {
    return isatty(STDERR_FILENO) != 0;
}

void saveModes() {
    // modesSaved turns true only when the modes were really read. While it is false,
    // enterRawMode() changes nothing and restore() leaves the modes alone.
    if (!modesSaved && isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &savedModes) == 0) {
        modesSaved = true;
    }
}

void setRestoreSequence(const std::string& sequence) {
    // Fills the copy not in use and switches the index last: with activeRestore 0, copy 1 gets its
    // bytes and length, then becomes the active one. A sequence over 256 bytes is cut.
    const int next = activeRestore == 0 ? 1 : 0;
    auto& copy = restoreSequences[static_cast<std::size_t>(next)];
    const std::size_t length = std::min(sequence.size(), copy.size());
    std::memcpy(copy.data(), sequence.data(), length);
    restoreLengths[static_cast<std::size_t>(next)] = length;
    activeRestore = next;
}

void enterRawMode(bool keepSignals) {
    if (!modesSaved)
        return;
    // Built from the saved modes, not the current ones, so a second call with another
    // `keepSignals` inherits nothing from the first.
    termios raw = savedModes;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
    if (keepSignals) {
        raw.c_lflag |= ISIG;
    } else {
        raw.c_lflag &= ~static_cast<tcflag_t>(ISIG);
    }
    raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR);
    // With 1 and 0 a read blocks until at least one byte is there, with no timeout.
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    // rawModes comes before the flag, and the flag before the switch: a signal arriving in between
    // finds raw mode marked and puts the saved modes back.
    rawModes = raw;
    rawActive = 1;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
}

void leaveRawMode() {
    if (modesSaved && rawActive)
        tcsetattr(STDIN_FILENO, TCSANOW, &savedModes);
    rawActive = 0;
}

void restore() {
    // A second call skips the modes, as the flag is already 0, but writes the sequence again.
    if (modesSaved && rawActive)
        tcsetattr(STDIN_FILENO, TCSANOW, &savedModes);
    rawActive = 0;
    const auto active = static_cast<std::size_t>(activeRestore);
    if (restoreLengths[active] > 0 && isatty(screenDescriptor)) {
        ssize_t ignored =
            ::write(screenDescriptor, restoreSequences[active].data(), restoreLengths[active]);
        (void)ignored;
    }
}

bool suspend() {
    // Read before restore(), which clears the flag; the result is what resume() needs as
    // `rawMode`.
    const bool wasRaw = rawActive != 0;
    restore();
    return wasRaw;
}

void resume(bool rawMode) {
    if (rawMode) {
        tcsetattr(STDIN_FILENO, TCSANOW, &rawModes);
        rawActive = 1;
    }
}

}  // namespace platform::terminal
