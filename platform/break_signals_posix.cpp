// The break signals on a POSIX system: sigaction handlers that restore the
// terminal, then end the run.
#include <signal.h>
#include <unistd.h>

#include "break_signals.h"
#include "terminal.h"

namespace platform::break_signals {
namespace {

constexpr int kCtrlBreakStatus = 255;

void onSignal(int signalNumber) {
    terminal::restore();
    if (signalNumber == SIGINT)
        _exit(kCtrlBreakStatus);
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
}

}  // namespace

void install() {
    terminal::rememberModes();
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // SIGQUIT too: raw mode keeps the terminal's signal keys, so Ctrl-\ must not
    // leave the terminal raw behind a dead program.
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        sigaction(signalNumber, &action, nullptr);
    // A file-size limit (ulimit -f) would end the run without a word; ignored,
    // the write fails and is reported as a full disk (101).
    signal(SIGXFSZ, SIG_IGN);
}

}  // namespace platform::break_signals
