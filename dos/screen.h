/* korvane's screen as a /D run leaves it: the title bar and one framed
   two-line message window, kept in an 80 x 25 page of characters and
   attributes. At the end the page goes into video memory when the output is
   the screen, or its rows are written as plain lines when it is redirected. */
#ifndef SCREEN_H
#define SCREEN_H

/* bcc's compiler knows no `const`; its library's header drops the word. */
#include <features.h>

/* Blanks the page and draws the title bar. */
void drawTitleBar(void);

/* Blanks rows 2 to 25 and shows the two lines centred in a framed window
   whose first line is at `row`. */
void showMessage(const char* line1, const char* line2, int row);

/* Puts the page where the user sees it, the cursor at column 1 of row 20 in
   light grey on black. */
void showPage(void);

/* Writes a text to standard output or to standard error, as it stands. */
void writeOutput(const char* text);
void writeError(const char* text);

#endif
