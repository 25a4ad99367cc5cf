/* KORVANE.COM: korvane's /D mode for DOS. The batch files that korvane
   writes on Linux or Windows call `korvane /D NAME` after each picture; where
   they run in DOS, this program records the entry in KORVANE.DUN as korvane
   does, so that the next korvane run knows what is done. It does nothing
   else. */
#include <string.h>

#include "done_list.h"
#include "dos_calls.h"
#include "screen.h"
#include "settings.h"
#include "text_lines.h"

#define MESSAGE_ROW 13

static const char onlyDoneMode[] =
    "KORVANE.COM only records finished entries (KORVANE /D NAME); batch files are\r\n"
    "written by korvane on Linux or Windows.\r\n";

/* The name came as one word of a batch line, as DOS splits a line at blanks:
   no blank, no control code (a Ctrl-Z, a line end) and none of the
   characters a line cannot carry to a program. */
static int isBatchLineWord(const char* text) {
    if (*text == '\0')
        return 0;
    for (; *text != '\0'; ++text)
        if ((unsigned char)*text <= 32 || strchr("<>|\"", *text) != 0)
            return 0;
    return 1;
}

/* The run-time error report on standard error, and its number as the level. */
static void endWithRunTimeError(int number, const char* action) {
    static char* const descriptions[] = {"file not found", "path not found", "too many open files",
                                         "access denied"};
    char report[96];
    showPage();
    strcpy(report, "Runtime error 000: ");
    report[14] = (char)('0' + number / 100);
    report[15] = (char)('0' + number / 10 % 10);
    report[16] = (char)('0' + number % 10);
    strcat(report, action);
    strcat(report, " (");
    strcat(report, number >= 2 && number <= 5 ? descriptions[number - 2]
                   : number == DOS_READ_ERROR ? "disk read error"
                                              : "disk write error");
    strcat(report, ")\r\n");
    writeError(report);
    dosExit(number);
}

static void endWithMessage(const char* line1, const char* line2) {
    showMessage(line1, line2, MESSAGE_ROW);
    showPage();
    dosExit(1);
}

int main(int argc, char** argv) {
    char entryName[ENTRY_NAME_LIMIT + 1];
    char line1[ENTRY_NAME_LIMIT + 32];
    const char* failedAction = "";
    int result, i;

    /* argv[0] is not the program's name here; /D NAME [PICTURE] follow it. */
    if (argc < 3 || strcmp(argv[1], "/D") != 0 && strcmp(argv[1], "/d") != 0 ||
        !isBatchLineWord(argv[2]) || argc >= 4 && !isPictureName(argv[3])) {
        writeOutput(onlyDoneMode);
        dosExit(1);
    }
    drawTitleBar();
    result = readSettingsFile(&failedAction);
    if (result == 1)
        endWithMessage("Label [korvane] not found in SSTOOLS.INI",
                       " Korvane misconfigured, exiting! ");
    if (result != 0)
        endWithRunTimeError(result, failedAction);

    strncpy(entryName, argv[2], ENTRY_NAME_LIMIT);
    entryName[ENTRY_NAME_LIMIT] = '\0';
    result = recordDone(entryName, argc >= 4 ? argv[3] : 0, &failedAction);
    if (result < 0)
        endWithRunTimeError(-result, failedAction);
    for (i = 0; entryName[i] != '\0'; ++i)
        line1[i] = (char)UPPER_CASE_OF(entryName[i]);
    line1[i] = '\0';
    if (result == DONE_ADDED)
        endWithMessage(strcat(line1, " added to KORVANE.DUN!"), " Thanks for Using Korvane! ");
    endWithMessage(strcat(line1, " already in KORVANE.DUN!"), " Thanks for using Korvane! ");
    return 1;
}
