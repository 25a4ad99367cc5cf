// What differs between systems in showing korvane's page: the session
// itself (text_screen.cpp) is the same everywhere. The page is drawn on
// terminal::screen().
#pragma once

#include <optional>
#include <string>

#include "platform/screen_page.h"

namespace platform::textscreen::display {

// Why the screen cannot show the 80 x 25 page, in a few words ("TERM=dumb",
// "60 x 20 cells"); nothing when it can.
std::optional<std::string> whyPageCannotBeShown();

// Drawing starts: what the terminal's restore must undo at the end.
void start();

// Brings the screen up to date with the page.
void show(const ScreenPage& page);

// The next show() draws the whole page: the screen was used by another
// program meanwhile (the shell, while the run was stopped).
void forget();

}  // namespace platform::textscreen::display
