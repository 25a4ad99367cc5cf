// The break signals on a POSIX system. A handler only calls what is safe in
// a signal handler: the terminal's restore and its stop and resume hooks.
#include "platform/break_signals.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "platform/terminal.h"
#include "platform/terminal_posix.h"

namespace platform::break_signals {
namespace {

volatile sig_atomic_t continuedAfterStop = 0;

void onSignal(int signalNumber) {
    terminal::restore();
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
    const bool wasRaw = terminal::suspend();
    signal(SIGTSTP, SIG_DFL);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    raise(SIGTSTP);  // the program stops here until it is continued
    installStopHandler();
    terminal::resume(wasRaw);
    continuedAfterStop = 1;
    errno = savedErrno;
}

// Every signal whose default ends the program, apart from the ones a program
// error raises (a sanitizer or a debugger may be watching those). The POSIX
// ones everywhere, and those that only some systems have where they have them.
constexpr int kEndingSignals[] = {
    SIGINT,    SIGTERM, SIGHUP,    SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1,
    SIGUSR2,   SIGPROF, SIGVTALRM, SIGIO,   SIGXCPU, SIGSYS,  SIGTRAP,
#ifdef SIGPWR  // Linux, Solaris: power failure
    SIGPWR,
#endif
#ifdef SIGSTKFLT  // Linux: coprocessor stack fault
    SIGSTKFLT,
#endif
#ifdef SIGEMT  // the BSDs, macOS: emulator trap
    SIGEMT,
#endif
};

bool isDefault(int signalNumber) {
    struct sigaction current {};
    return sigaction(signalNumber, nullptr, &current) == 0 && current.sa_handler == SIG_DFL;
}

}  // namespace

void install() {
    terminal::saveModes();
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

bool runCanBeStopped() {
    return true;
}

bool takeContinuedAfterStop() {
    if (continuedAfterStop == 0)
        return false;
    continuedAfterStop = 0;
    return true;
}

}  // namespace platform::break_signals
