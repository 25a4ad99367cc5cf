#include "speaker.h"

#include <chrono>
#include <thread>

#include "terminal.h"

namespace platform::speaker {

bool audible() {
    return terminal::stdoutIsTerminal();
}

void ringBell() {
    if (audible())
        terminal::writeToStdout("\a");
}

void pause(int milliseconds) {
    if (!audible() || milliseconds <= 0)
        return;
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace platform::speaker
