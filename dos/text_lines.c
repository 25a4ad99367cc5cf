/*
 * Splits a file into lines through one buffer, which is refilled only when all its bytes are used.
 * The calls go in the order open, read, optionally textHasTail, close. A read error looks like the
 * end of the text until closeTextLines reports it, so callers must check that result.
 */
#include "text_lines.h"

#include <string.h>

#include "dos_calls.h"

static int refill(TextLines* file) {
    unsigned got;
    /* Moves the offset past the old contents before `end` is reset. For a file of 5000 bytes it
       goes from 0 to 4096 to 5000. */
    file->bufferOffset += file->end;
    file->begin = file->end = 0;
    if (file->error != 0)
        return 0;
    file->error = dosRead(file->handle, file->buffer, TEXT_BUFFER_SIZE, &got);
    file->end = got;
    return got > 0;
}

int openTextLines(TextLines* file, const char* name) {
    int error = dosOpen(name, DOS_FOR_READING, &file->handle);
    if (error != 0)
        return error;
    file->begin = file->end = 0;
    file->bufferOffset = 0;
    file->textEnded = 0;
    file->textEnd = 0;
    file->lastTextByte = -1;
    file->error = 0;
    file->lineLength = 0;
    return 0;
}

/* The text's end is reached at the buffer's position `at`. */
static void endText(TextLines* file, unsigned at) {
    file->textEnded = 1;
    file->textEnd = file->bufferOffset + at;
    /* Leaves `begin` on the Ctrl-Z, where textHasTail starts its scan. */
    file->begin = at;
}

/* The first byte at or after `scan` that may end a line: CR, LF or Ctrl-Z,
   all below 27, so one comparison passes over the ordinary bytes. */
static char* lineEndFrom(register char* scan, char* stop) {
    for (;;) {
        while (scan < stop && (unsigned char)*scan > CTRL_Z)
            ++scan;
        if (scan == stop || *scan == '\r' || *scan == '\n' || *scan == CTRL_Z)
            return scan;
        /* Another control byte, such as a tab, is ordinary text. */
        ++scan;
    }
}

int readTextLine(TextLines* file) {
    file->lineLength = 0;
    while (!file->textEnded) {
        char *start, *scan;
        unsigned kept;
        if (file->begin == file->end && !refill(file)) {
            endText(file, 0);
            break;
        }
        start = file->buffer + file->begin;
        scan = lineEndFrom(start, file->buffer + file->end);
        kept = (unsigned)(scan - start);
        if (kept > 0) {
            /* Taken before the line is shortened, so it is the true last byte even of a line
               longer than LINE_LIMIT. */
            file->lastTextByte = (unsigned char)scan[-1];
            if (kept > (unsigned)(LINE_LIMIT - file->lineLength))
                kept = LINE_LIMIT - file->lineLength;
            memcpy(file->line + file->lineLength, start, kept);
            file->lineLength += kept;
        }
        file->begin = (unsigned)(scan - file->buffer);
        /* The buffer ended before the line did: the next pass appends the rest, or ends the text
           and returns what was gathered. */
        if (file->begin == file->end)
            continue;
        if (*scan == CTRL_Z) {
            endText(file, file->begin);
            break;
        }
        file->lastTextByte = (unsigned char)*scan;
        ++file->begin;
        /* An empty line does not stop the loop. The LF of a CR LF is passed over this way by the
           next call. */
        if (file->lineLength > 0)
            break;
    }
    file->line[file->lineLength] = '\0';
    return file->lineLength > 0;
}

int textHasTail(TextLines* file, long* fileLength) {
    int tail = 0;
    /* Overwrites `line`, but makes `textEnd` and `lastTextByte` final. */
    while (readTextLine(file))
        ;
    for (;;) {
        for (; file->begin < file->end; ++file->begin)
            if (file->buffer[file->begin] != CTRL_Z)
                tail = 1;
        /* Reads on even after a tail is found, since the file's length is known only at its end. */
        if (!refill(file))
            break;
    }
    *fileLength = file->bufferOffset + file->end;
    return tail;
}

int closeTextLines(TextLines* file) {
    int error = dosClose(file->handle);
    return file->error != 0 ? file->error : error;
}
