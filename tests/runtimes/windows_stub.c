/* A stand-in for a Windows program that a batch file calls (FRACTINT.EXE,
 * KORVANE.EXE ...), built once per name with MinGW:
 *   x86_64-w64-mingw32-gcc -DSTUB_NAME=FRACTINT -o FRACTINT.EXE windows_stub.c
 *
 * It does what the DOS stub does, in the folder that holds the program:
 *   - appends to CALLS.LOG the program's name and then its command line after
 *     the program's own name, exactly as the command interpreter passed it,
 *     ended by CR LF (all stubs share the log, so it shows the order of calls);
 *   - appends one byte to <name>.CNT, whose size before that is the number of
 *     the call (0 for the first);
 *   - ends with the exit code that the digit at that position of <name>.LVL
 *     gives (the last digit when the file is shorter, 0 when there is none). */
#include <stdio.h>
#include <string.h>
#include <windows.h>

#ifndef STUB_NAME
#error "STUB_NAME must be defined"
#endif
#define TEXT_OF(word) #word
#define NAME_TEXT(word) TEXT_OF(word)
#define STUB_TEXT NAME_TEXT(STUB_NAME)

static char folder[MAX_PATH + 1];

static FILE* openBeside(const char* name, const char* mode) {
    char path[2 * MAX_PATH + 2];
    snprintf(path, sizeof path, "%s%s", folder, name);
    return fopen(path, mode);
}

/* The command line past the program's own name (quoted or not), blanks kept. */
static const char* tailOf(const char* commandLine) {
    const char* p = commandLine;
    if (*p == '"') {
        ++p;
        while (*p && *p != '"')
            ++p;
        if (*p == '"')
            ++p;
    } else {
        while (*p && *p != ' ' && *p != '\t')
            ++p;
    }
    return p;
}

int main(void) {
    DWORD length = GetModuleFileNameA(NULL, folder, MAX_PATH);
    folder[length] = '\0';
    char* lastSeparator = strrchr(folder, '\\');
    if (lastSeparator)
        lastSeparator[1] = '\0';
    else
        folder[0] = '\0';

    FILE* log = openBeside("CALLS.LOG", "ab");
    if (log) {
        fprintf(log, "%s%s\r\n", STUB_TEXT, tailOf(GetCommandLineA()));
        fclose(log);
    }

    long callNumber = 0;
    FILE* counter = openBeside(STUB_TEXT ".CNT", "ab");
    if (counter) {
        fseek(counter, 0, SEEK_END);
        callNumber = ftell(counter);
        fputc('.', counter);
        fclose(counter);
    }

    int level = 0;
    FILE* levels = openBeside(STUB_TEXT ".LVL", "rb");
    if (levels) {
        char digits[256];
        size_t count = fread(digits, 1, sizeof digits, levels);
        fclose(levels);
        if (count > 0) {
            char digit = digits[callNumber < (long)count ? callNumber : (long)count - 1];
            if (digit >= '0' && digit <= '9')
                level = digit - '0';
        }
    }
    return level;
}
