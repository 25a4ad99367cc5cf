#include "platform/terminal.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace platform::terminal {
namespace {

// Kept in plain static storage so that the signal handler can use them.
termios savedModes{};
termios rawModes{};
bool modesSaved = false;
volatile sig_atomic_t rawActive = 0;
volatile sig_atomic_t continuedAfterStop = 0;
std::array<char, 256> restoreSequence{};
std::size_t restoreLength = 0;
int screenDescriptor = STDOUT_FILENO;

void restoreFromHandler() {
    if (modesSaved && rawActive)
        tcsetattr(STDIN_FILENO, TCSANOW, &savedModes);
    rawActive = 0;
    if (restoreLength > 0 && isatty(screenDescriptor)) {
        ssize_t ignored = ::write(screenDescriptor, restoreSequence.data(), restoreLength);
        (void)ignored;
    }
}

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

void onSignal(int signalNumber) {
    restoreFromHandler();
    if (signalNumber == SIGINT)
        _exit(255);
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
}

void onStop(int signalNumber);

void installStopHandler() {
    struct sigaction action {};
    action.sa_handler = onStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTSTP, &action, nullptr);
}

// Ctrl-Z: the shell gets the terminal as it was before the program, and after
// fg the program's modes come back (the page is drawn again by its reader).
void onStop(int) {
    const int savedErrno = errno;
    const bool wasRaw = rawActive != 0;
    restoreFromHandler();
    signal(SIGTSTP, SIG_DFL);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    raise(SIGTSTP);  // the program stops here until it is continued
    installStopHandler();
    if (wasRaw) {
        tcsetattr(STDIN_FILENO, TCSANOW, &rawModes);
        rawActive = 1;
    }
    continuedAfterStop = 1;
    errno = savedErrno;
}

// Every signal whose default ends the program, apart from the ones a program
// error raises (a sanitizer or a debugger may be watching those).
constexpr int kEndingSignals[] = {SIGINT,  SIGTERM,   SIGHUP,  SIGQUIT,   SIGPIPE, SIGALRM,
                                  SIGUSR1, SIGUSR2,   SIGPROF, SIGVTALRM, SIGIO,   SIGPWR,
                                  SIGXCPU, SIGSTKFLT, SIGSYS,  SIGTRAP};

bool isDefault(int signalNumber) {
    struct sigaction current {};
    return sigaction(signalNumber, nullptr, &current) == 0 && current.sa_handler == SIG_DFL;
}

}  // namespace

void writeToStdout(const std::string& bytes) {
    writeAll(STDOUT_FILENO, bytes);
}

void drawOn(int fileDescriptor) {
    screenDescriptor = fileDescriptor;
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

void installBreakHandlers() {
    if (!modesSaved && isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &savedModes) == 0) {
        modesSaved = true;
    }
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // SIGQUIT too: raw mode keeps the terminal's signal keys, so Ctrl-\ must not
    // leave the terminal raw behind a dead program.
    // A signal the caller ignores (nohup, a background job) stays ignored.
    for (int signalNumber : kEndingSignals) {
        if (isDefault(signalNumber))
            sigaction(signalNumber, &action, nullptr);
    }
    for (int signalNumber = SIGRTMIN; signalNumber <= SIGRTMAX; ++signalNumber) {
        if (isDefault(signalNumber))
            sigaction(signalNumber, &action, nullptr);
    }
    if (isDefault(SIGTSTP))
        installStopHandler();
    // A file-size limit (ulimit -f) would end the run without a word; ignored,
    // the write fails and is reported as a full disk (101).
    signal(SIGXFSZ, SIG_IGN);
}

void setRestoreSequence(const std::string& sequence) {
    restoreLength = std::min(sequence.size(), restoreSequence.size());
    std::memcpy(restoreSequence.data(), sequence.data(), restoreLength);
}

void enterRawMode(bool keepSignals) {
    if (!modesSaved)
        return;
    termios raw = savedModes;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
    if (keepSignals) {
        raw.c_lflag |= ISIG;
    } else {
        raw.c_lflag &= ~static_cast<tcflag_t>(ISIG);
    }
    raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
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
    restoreFromHandler();
}

bool takeContinuedAfterStop() {
    if (continuedAfterStop == 0)
        return false;
    continuedAfterStop = 0;
    return true;
}

}  // namespace platform::terminal
