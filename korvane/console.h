// korvane's console: keys, the cursor, colours and waits, on top of the
// platform's screen. Every key read and timed wait first brings the terminal
// up to date with the page.
#pragma once

namespace korvane {

// One key code: a plain key's byte, or 0 and then (on the next call) the scan
// code of an extended key. Ctrl-Break, and the end of piped input, end the
// run with status 255.
char readKeyCode();

// Reads one answer key. An extended key (0 and its scan code) counts as one
// key whose code is 0, so that its scan code never answers the next question.
char readAnswerKey();

void waitMilliseconds(int milliseconds);

// The console's cursor, and the colours that its clear-screen uses.
void setCursor(int column, int row);
void setTextColour(int colour);
void setBackgroundColour(int colour);
void clearScreen();

}  // namespace korvane
