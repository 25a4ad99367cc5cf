// A full-screen text program on a Unix terminal or in a Windows console: the
// page shown on the terminal's normal screen (the console's window), keys read raw, and every way
// out restoring the terminal. When stdout is not a terminal the page's text rows are printed to it
// at the end; the page is still drawn while the program runs when the keys come from a terminal (on
// the controlling terminal, so that a redirect never hides a question), and not at all otherwise.
// When stdin is not a terminal its bytes are the keys. A terminal that cannot
// show the page (TERM=dumb, fewer than 80 x 25 cells) is told so in one line
// on stderr, and gets the page's text rows at each question (when they
// changed) and at the end, as a log would.
#pragma once

#include <optional>

#include "platform/keyboard.h"
#include "platform/screen_page.h"

namespace platform::textscreen {

// Takes over the terminal: break handlers (Ctrl-C ends the run with 255),
// raw keys, the restore sequence (colours reset, cursor shown).
void begin();

// Brings the terminal up to date with the page, in one write. Nothing when
// no terminal shows the page.
void flush();

// flush() when the last one is at least 50 ms ago: for progress shown many
// times a second, so that the terminal gets no more than the eye can see.
void flushAtSteadyPace();

// The page is drawn on a terminal (so waits for the reader make sense).
bool drawing();

// The next key (the page is flushed first); nothing once the input ended.
std::optional<keyboard::DosKey> readKey();

// Ends the screen: last flush with the cursor where the program put it,
// colours reset, terminal modes back (or, off a terminal, the page's text
// rows printed). Safe to call more than once.
void end();

}  // namespace platform::textscreen
