// Brings a terminal up to date with the page: every changed cell positioned
// absolutely (no wrapping, so a bigger terminal shows the page top left and a
// smaller one what fits), its attribute as ANSI colours (or, without colours,
// as reverse video and bold) and its character as the terminal's text
// (cp437::toTerminal: UTF-8, or ASCII stand-ins); then the cursor where the
// program put it.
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

// SGR sequence for a DOS attribute on a terminal without colours (NO_COLOR):
// a background other than black or blue (the selection bar, pop-ups, the
// title) in reverse video, a bright character in bold, all else plain.
std::string monochromeSgr(std::uint8_t attribute);

// A character drawn in its own background colour cannot be seen; without
// colours such a cell is drawn blank.
bool hiddenInColour(std::uint8_t attribute);

class ScreenRenderer {
  public:
    explicit ScreenRenderer(bool colours = true) : colours_(colours) {}

    // The bytes that turn what the terminal shows into `page`, for a
    // terminal of the given size. The first update (and one after a change
    // of size) clears the terminal and draws every cell; later ones send
    // only the cells that changed. Empty when nothing changed.
    std::string update(const ScreenPage& page, int terminalColumns, int terminalRows);

    // The next update draws everything again.
    void invalidate() { drawn_ = false; }

    // The bytes that leave the terminal at the run's end, as shown by the
    // last update: colours off, the cursor shown at column 1 of the row below
    // the last one that shows something (text or a coloured background) and
    // not above the program's cursor, so that the shell's prompt covers
    // nothing. The bottom row full, the terminal scrolls one row.
    std::string departure() const;

  private:
    bool colours_;
    ScreenPage shown_;
    bool drawn_ = false;
    int columns_ = 0;
    int rows_ = 0;
    int cursorColumn_ = 0;
    int cursorRow_ = 0;
};

}  // namespace platform
