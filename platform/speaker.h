// The PC speaker on a terminal: there is no speaker, so a sound signal rings
// the terminal bell once, and its tones keep their length as pauses. Both
// only where the screen is a terminal: a log or a pipe gets neither.
#pragma once

namespace platform::speaker {

// True when signals are heard (the screen is a terminal).
bool audible();

// One bell for one signal.
void ringBell();

// The length of a tone; no pause where nothing is heard.
void toneFor(int milliseconds);

}  // namespace platform::speaker
