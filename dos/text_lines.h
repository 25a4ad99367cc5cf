/* DOS text files read line by line: a line ends at CR or LF (so CR LF,
   LF, CR and CR CR LF all end lines; the empty lines between are passed
   over), the first Ctrl-Z ends the text, and a line keeps its first 255
   characters. The reader also learns where the text ends, for adding. */
#ifndef TEXT_LINES_H
#define TEXT_LINES_H

/* bcc's compiler knows no `const`; its library's header drops the word. */
#include <features.h>

#define TEXT_BUFFER_SIZE 4096
#define LINE_LIMIT 255
#define CTRL_Z 26

typedef struct {
    int handle;
    char buffer[TEXT_BUFFER_SIZE];
    unsigned begin, end; /* the unread bytes of the buffer */
    long bufferOffset;   /* where buffer[0] lies in the file */
    int textEnded;       /* the first Ctrl-Z or the end of the file is reached */
    long textEnd;        /* then: the offset of that Ctrl-Z, or the file's length */
    int lastTextByte;    /* the last byte before textEnd, or -1 for an empty text */
    int error;           /* the read error that ended the text early, or 0 */
    char line[LINE_LIMIT + 1];
    int lineLength;
} TextLines;

/* a to z upper-cased; every other byte stays. */
#define UPPER_CASE_OF(c) ((c) >= 'a' && (c) <= 'z' ? (c) - 'a' + 'A' : (c))

/* 0 or the DOS error number. */
int openTextLines(TextLines* file, const char* name);

/* Reads the next line that holds something into file->line (ended by a
   zero byte); 0 when the text has none left. */
int readTextLine(TextLines* file);

/* After the last line: reads on to the file's end. Answers whether anything
   but Ctrl-Z follows the text's end, and the file's length. */
int textHasTail(TextLines* file, long* fileLength);

/* 0, or the read error met on the way. */
int closeTextLines(TextLines* file);

#endif
