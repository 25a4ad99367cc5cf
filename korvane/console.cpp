#include "korvane/console.h"

#include <optional>

#include "korvane/palette.h"
#include "platform/program_exit.h"
#include "platform/screen_page.h"
#include "platform/speaker.h"
#include "platform/text_screen.h"

namespace korvane {
namespace {

constexpr int kCtrlBreakStatus = 255;

struct ConsoleColours {
    int text = colour::kLightGrey;
    int background = colour::kBlack;
};

ConsoleColours& colours() {
    static ConsoleColours current;
    return current;
}

// The scan code still owed after an extended key's 0.
std::optional<char>& pendingScanCode() {
    static std::optional<char> pending;
    return pending;
}

}  // namespace

char readKeyCode() {
    if (auto scanCode = pendingScanCode()) {
        pendingScanCode().reset();
        return *scanCode;
    }
    auto key = platform::textscreen::readKey();
    // The end of piped keys leaves nobody to answer: it ends the run as Ctrl-Break does.
    if (!key)
        throw platform::ProgramExit{kCtrlBreakStatus};
    if (key->extended) {
        pendingScanCode() = static_cast<char>(key->code);
        return 0;
    }
    if (key->code == platform::keyboard::plain::kCtrlC)
        throw platform::ProgramExit{kCtrlBreakStatus};  // Ctrl-C from a pipe
    return static_cast<char>(key->code);
}

char readAnswerKey() {
    char key = readKeyCode();
    if (key == 0)
        readKeyCode();  // the scan code belongs to this key
    return key;
}

void waitMilliseconds(int milliseconds) {
    platform::textscreen::flush();
    platform::speaker::pause(milliseconds);
}

void setCursor(int column, int row) {
    platform::screenPage().setCursor(column, row);
}

void setTextColour(int colour) {
    colours().text = colour & 31;
}

void setBackgroundColour(int colour) {
    colours().background = colour & 7;
}

void clearScreen() {
    // Colours above 15 blink: the blink bit is the attribute's bit 7.
    int attribute = (colours().text & 15) | (colours().background << 4) |
                    ((colours().text & 16) != 0 ? 128 : 0);
    platform::screenPage().clear(static_cast<std::uint8_t>(attribute));
}

}  // namespace korvane
