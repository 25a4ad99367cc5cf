/*
 * Both actions ask audible() afresh at each call, so they follow the screen in use at that moment,
 * not the one at startup.
 */
#include "platform/speaker.h"

#include <chrono>
#include <thread>

#include "platform/terminal.h"

namespace platform::speaker {

bool audible() {
    return terminal::screenIsTerminal();
}

void ringBell() {
    if (!audible())
        return;
    terminal::writeToScreen("\a");
}

void pause(int milliseconds) {
    if (!audible() || milliseconds <= 0)
        return;
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace platform::speaker
