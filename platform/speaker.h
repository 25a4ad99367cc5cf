// The PC speaker on a terminal: there is no speaker, so a sound signal rings
// the terminal bell once, and its tones keep their length as pauses. The
// programs' other waits (a message left on screen a moment) are pauses too.
// All of them only where the screen is a terminal: a log or a pipe gets neither.
#pragma once

namespace platform::speaker {

// True when signals are heard and pauses seen (the screen is a terminal).
bool audible();

// One bell for one signal.
void ringBell();

// A tone's length, or a moment to read the screen; none where nothing is shown.
void pause(int milliseconds);

}  // namespace platform::speaker
