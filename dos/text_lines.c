#include "text_lines.h"

#include "dos_calls.h"

char upperCaseOf(char character)
{
    return character >= 'a' && character <= 'z' ? (char)(character - 'a' + 'A') : character;
}

static int refill(TextLines *file)
{
    unsigned got;
    file->bufferOffset += file->end;
    file->begin = file->end = 0;
    if (file->error != 0)
        return 0;
    file->error = dosRead(file->handle, file->buffer, TEXT_BUFFER_SIZE, &got);
    file->end = got;
    return got > 0;
}

int openTextLines(TextLines *file, const char *name)
{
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
static void endText(TextLines *file, unsigned at)
{
    file->textEnded = 1;
    file->textEnd = file->bufferOffset + at;
    file->begin = at;
}

int readTextLine(TextLines *file)
{
    file->lineLength = 0;
    while (!file->textEnded) {
        register char *scan;
        char *stop;
        if (file->begin == file->end && !refill(file)) {
            endText(file, 0);
            break;
        }
        scan = file->buffer + file->begin;
        stop = file->buffer + file->end;
        /* The bytes up to the next CR, LF or Ctrl-Z belong to the line. */
        while (scan < stop && *scan != '\r' && *scan != '\n' && *scan != CTRL_Z) {
            if (file->lineLength < LINE_LIMIT)
                file->line[file->lineLength++] = *scan;
            ++scan;
        }
        if (scan > file->buffer + file->begin)
            file->lastTextByte = (unsigned char)scan[-1];
        file->begin = (unsigned)(scan - file->buffer);
        if (scan == stop)
            continue;
        if (*scan == CTRL_Z) {
            endText(file, file->begin);
            break;
        }
        file->lastTextByte = (unsigned char)*scan;
        ++file->begin;
        if (file->lineLength > 0)
            break;
    }
    file->line[file->lineLength] = '\0';
    return file->lineLength > 0;
}

int textHasTail(TextLines *file, long *fileLength)
{
    int tail = 0;
    while (readTextLine(file))
        ;
    for (;;) {
        for (; file->begin < file->end; ++file->begin)
            if (file->buffer[file->begin] != CTRL_Z)
                tail = 1;
        if (!refill(file))
            break;
    }
    *fileLength = file->bufferOffset + file->end;
    return tail;
}

int closeTextLines(TextLines *file)
{
    int error = dosClose(file->handle);
    return file->error != 0 ? file->error : error;
}
