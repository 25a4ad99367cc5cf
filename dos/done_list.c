#include "done_list.h"

#include <string.h>

#include "dos_calls.h"
#include "text_lines.h"

/* Older runs recorded a name as a DOS command-line parameter of old held it:
   its first 15 characters. */
#define OLDER_NAME_LENGTH 15

static const char doneListFile[] = "KORVANE.DUN";
/* The new list while it is written, when the old one must be copied. */
static const char pendingFile[] = "KORVANE.$$$";

static TextLines doneList;
static char copyBuffer[TEXT_BUFFER_SIZE];

/* Upper-cased texts of `length` bytes agree. */
static int sameUpperCased(const char* a, const char* b, int length) {
    for (; length > 0; --length, ++a, ++b)
        if (*a != *b && UPPER_CASE_OF(*a) != UPPER_CASE_OF(*b))
            return 0;
    return 1;
}

/* DOS opens its devices by these names, whatever follows: a picture named so
   would go to the printer or the serial line. */
static int isDeviceName(const char* name, int length) {
    static const char* const devices[] = {"CON",  "PRN",  "AUX",  "NUL",  "COM1",   "COM2", "COM3",
                                          "COM4", "LPT1", "LPT2", "LPT3", "CLOCK$", 0};
    int i;
    for (i = 0; devices[i] != 0; ++i)
        if ((int)strlen(devices[i]) == length && sameUpperCased(devices[i], name, length))
            return 1;
    return 0;
}

int isPictureName(const char* name) {
    static const char refused[] = " \".*+,/:;<=>?[\\]|";
    int length = 0;
    for (; name[length] != '\0'; ++length)
        if ((unsigned char)name[length] < 32 || strchr(refused, name[length]) != 0)
            return 0;
    return length >= 1 && length <= PICTURE_NAME_LENGTH && !isDeviceName(name, length);
}

/* The length of a line's name. A line splits at its first "=", but a line
   written as entry=picture (a name holding "=", such as bif=sinpi) splits at
   the "=" after which its first 8 characters follow, the line's end with them,
   else at its last "=" (a picture name holds none). */
static int nameLengthOf(const char* line, int length) {
    const char* first = memchr(line, '=', length);
    int equals;
    if (first == 0)
        return length;
    for (equals = (int)(first - line) + 1; equals < length; ++equals) {
        int pictureLength = equals < PICTURE_NAME_LENGTH ? equals : PICTURE_NAME_LENGTH;
        if (line[equals] == '=' && length - equals - 1 == pictureLength &&
            sameUpperCased(line + equals + 1, line, pictureLength))
            return equals;
    }
    for (equals = length - 1; line[equals] != '='; --equals)
        ;
    return equals;
}

/* The listed name stands for the entry: they agree in their first 18
   characters, or the listed name has the 15 that older runs kept and the
   entry's name begins with them. */
static int namesSameEntry(const char* listed, int listedLength, const char* entry,
                          int entryLength) {
    if (listedLength == OLDER_NAME_LENGTH && entryLength > OLDER_NAME_LENGTH)
        return sameUpperCased(listed, entry, OLDER_NAME_LENGTH);
    if (listedLength > ENTRY_NAME_LIMIT)
        listedLength = ENTRY_NAME_LIMIT;
    return listedLength == entryLength && sameUpperCased(listed, entry, entryLength);
}

/* The line names the entry. Either rule needs the line to begin with the
   entry's first 15 characters: most lines are passed over on that alone. */
static int lineNamesEntry(const char* line, int length, const char* entry, int entryLength) {
    int prefix = entryLength < OLDER_NAME_LENGTH ? entryLength : OLDER_NAME_LENGTH;
    if (length < prefix || !sameUpperCased(line, entry, prefix))
        return 0;
    return namesSameEntry(line, nameLengthOf(line, length), entry, entryLength);
}

/* Copies the bytes from the reader's position up to `stop` (or to the file's
   end for -1) into the file `to`. */
static int copyBytes(int from, long length, int to) {
    for (;;) {
        unsigned got;
        unsigned wanted =
            length >= 0 && length < TEXT_BUFFER_SIZE ? (unsigned)length : TEXT_BUFFER_SIZE;
        int error = dosRead(from, copyBuffer, wanted, &got);
        if (error != 0)
            return error;
        if (got == 0)
            return 0;
        error = dosWrite(to, copyBuffer, got);
        if (error != 0)
            return error;
        if (length >= 0 && (length -= got) == 0)
            return 0;
    }
}

/* Only end marks after the text, or none: they are cut, the line is added in
   place, and a failure puts the cut marks back. */
static int addInPlace(int handle, const char* line, long textEnd, long fileLength) {
    static const char endMarks[16] = {CTRL_Z, CTRL_Z, CTRL_Z, CTRL_Z, CTRL_Z, CTRL_Z,
                                      CTRL_Z, CTRL_Z, CTRL_Z, CTRL_Z, CTRL_Z, CTRL_Z,
                                      CTRL_Z, CTRL_Z, CTRL_Z, CTRL_Z};
    int error = dosSeek(handle, textEnd);
    if (error == 0)
        error = dosWrite(handle, line, 0);
    if (error == 0)
        error = dosWrite(handle, line, strlen(line));
    if (error != 0) {
        long marks = fileLength - textEnd;
        dosSeek(handle, textEnd);
        dosWrite(handle, line, 0);
        for (; marks > 0; marks -= 16)
            dosWrite(handle, endMarks, marks < 16 ? (unsigned)marks : 16);
    }
    return error;
}

/* More than end marks after the text: a new list is written beside the old
   one (the text, the line, then everything from the Ctrl-Z on) and takes its
   name only when it is whole. */
static int addBeforeTail(int handle, const char* line, long textEnd) {
    int pending;
    int error = dosCreate(pendingFile, &pending);
    if (error != 0)
        return error;
    error = dosSeek(handle, 0L);
    if (error == 0)
        error = copyBytes(handle, textEnd, pending);
    if (error == 0)
        error = dosWrite(pending, line, strlen(line));
    if (error == 0)
        error = copyBytes(handle, -1L, pending);
    if (dosClose(pending) != 0 && error == 0)
        error = DOS_WRITE_ERROR;
    if (error == 0)
        error = dosClose(handle);
    else
        dosClose(handle);
    if (error == 0)
        error = dosDelete(doneListFile);
    if (error == 0)
        return dosRename(pendingFile, doneListFile);
    dosDelete(pendingFile);
    return error;
}

int recordDone(const char* entryName, const char* pictureName, const char** failedAction) {
    char line[2 + ENTRY_NAME_LIMIT + 1 + PICTURE_NAME_LENGTH + 2 + 1];
    long fileLength;
    int found = 0, tail, handle, error;
    int nameLength = (int)strlen(entryName);

    /* A /D line in an unattended batch must record its picture: a missing
       done list is made, as a normal run makes it. */
    *failedAction = "cannot open KORVANE.DUN";
    if (!dosFileExists(doneListFile)) {
        error = dosCreate(doneListFile, &handle);
        if (error == 0)
            error = dosClose(handle);
        if (error != 0)
            return -error;
    }
    error = openTextLines(&doneList, doneListFile);
    if (error != 0)
        return -error;
    while (!found && readTextLine(&doneList))
        found = lineNamesEntry(doneList.line, doneList.lineLength, entryName, nameLength);
    tail = found ? 0 : textHasTail(&doneList, &fileLength);
    *failedAction = "cannot close KORVANE.DUN";
    error = closeTextLines(&doneList);
    if (error != 0)
        return -error;
    if (found)
        return DONE_ALREADY_THERE;

    /* A text that stops inside a line gets its line end first. */
    line[0] = '\0';
    if (doneList.lastTextByte != -1 && doneList.lastTextByte != '\r' &&
        doneList.lastTextByte != '\n')
        strcpy(line, "\r\n");
    strcat(line, entryName);
    strcat(line, "=");
    if (pictureName != 0)
        strcat(line, pictureName);
    else
        strncat(line, entryName, PICTURE_NAME_LENGTH);
    strcat(line, "\r\n");

    *failedAction = "cannot open KORVANE.DUN";
    error = dosOpen(doneListFile, DOS_FOR_UPDATE, &handle);
    if (error != 0)
        return -error;
    *failedAction = "cannot close KORVANE.DUN";
    if (tail)
        error = addBeforeTail(handle, line, doneList.textEnd);
    else {
        error = addInPlace(handle, line, doneList.textEnd, fileLength);
        if (dosClose(handle) != 0 && error == 0)
            error = DOS_WRITE_ERROR;
    }
    return error != 0 ? -error : DONE_ADDED;
}
