/* The settings stage of a /D run: SSTOOLS.INI in the current folder must
   hold korvane's section [KORVANE], or the run ends before anything is
   recorded. None of the section's keys changes what /D does. */
#ifndef SETTINGS_H
#define SETTINGS_H

/* bcc's compiler knows no `const`; its library's header drops the word. */
#include <features.h>

/* Shows the stage's windows. Answers 0 to go on, or the exit level: 1 when
   the section is missing, the DOS error number when the file cannot be read
   (`*failedAction` then says what failed). */
int readSettingsFile(const char** failedAction);

#endif
