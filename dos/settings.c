/*
 * Looks for the korvane section in the settings file and shows a window for each stage. The
 * header's presence is all that is taken from the file.
 */
#include "settings.h"

#include "dos_calls.h"
#include "screen.h"
#include "text_lines.h"

static const char settingsFile[] = "SSTOOLS.INI";

/* The header alone on its line, in any letter case: nothing may follow it. */
static int isKorvaneHeader(const char* line, int length) {
    static const char header[] = "[KORVANE]";
    int i;
    /* `sizeof` counts the closing zero, so the line must have exactly 9 characters; an indented
       header does not match. */
    if (length != sizeof header - 1)
        return 0;
    for (i = 0; i < length; ++i)
        if (UPPER_CASE_OF(line[i]) != header[i])
            return 0;
    return 1;
}

int readSettingsFile(const char** failedAction) {
    TextLines file;
    int error;
    int found = 0;
    showMessage(" Reading SSTOOLS.INI and handling parameters", " Please wait ... ", 13);
    if (!dosFileExists(settingsFile)) {
        /* A /D run stands in an unattended batch: the warning, and no wait. */
        showMessage("SSTOOLS.INI NOT FOUND!  (READ THE DOCUMENT, BAST...!!)",
                    " This will be a *very* plain run, and a plain batch too! ", 13);
        /* A missing file is no failure: the caller goes on to record the entry. */
        return 0;
    }
    *failedAction = "cannot open SSTOOLS.INI";
    error = openTextLines(&file, settingsFile);
    if (error != 0)
        return error;
    while (!found && readTextLine(&file))
        found = isKorvaneHeader(file.line, file.lineLength);
    *failedAction = "cannot close SSTOOLS.INI";
    /* A read error also ends the loop with nothing found. It comes back here, before the test of
       `found`, so an unreadable file is not reported as a missing section. DOS errors start at 2
       and cannot be mistaken for the 1 below. */
    error = closeTextLines(&file);
    if (error != 0)
        return error;
    if (!found) {
        showMessage("Label [korvane] not found in SSTOOLS.INI", " Korvane misconfigured, exiting! ",
                    13);
        return 1;
    }
    return 0;
}
