// Brings a terminal up to date with the page: every changed cell positioned
// absolutely (no wrapping, so a bigger terminal shows the page top left and a
// smaller one what fits), its attribute as ANSI colours and its character as
// UTF-8 through the CP437 table; then the cursor where the program put it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/screen_page.h"

namespace platform {

// SGR sequence for a DOS attribute: DOS colour order (black, blue, green,
// cyan, red, magenta, brown, light grey, then the bright ones) turned into
// the ANSI order; foreground 30-37 / 90-97, background 40-47. The blink bit
// is not shown.
std::string attributeSgr(std::uint8_t attribute);

class ScreenRenderer {
  public:
    // The bytes that turn what the terminal shows into `page`, for a
    // terminal of the given size. The first update (and one after a change
    // of size) clears the terminal and draws every cell; later ones send
    // only the cells that changed. Empty when nothing changed.
    std::string update(const ScreenPage& page, int terminalColumns, int terminalRows);

    // The next update draws everything again.
    void invalidate() { drawn_ = false; }

  private:
    ScreenPage shown_;
    bool drawn_ = false;
    int columns_ = 0;
    int rows_ = 0;
    int cursorColumn_ = 0;
    int cursorRow_ = 0;
};

}  // namespace platform
