/* The done list KORVANE.DUN: one line NAME=PICTURE per finished entry. */
#ifndef DONE_LIST_H
#define DONE_LIST_H

/* bcc's compiler knows no `const`; its library's header drops the word. */
#include <features.h>

/* Fractint tells entries apart by their first 18 characters: a name is
   recorded and compared up to them. */
#define ENTRY_NAME_LIMIT 18

/* The outcome of recordDone. */
#define DONE_ADDED 0
#define DONE_ALREADY_THERE 1

/* The picture name of a batch line: 1 to 8 characters that a DOS file name
   may hold, no point. */
#define PICTURE_NAME_LENGTH 8
int isPictureName(const char* name);

/* Adds the line of `entryName` (at most 18 characters) unless the done list
   names the entry already; creates the list when it is missing. The line's
   picture name is `pictureName`, or for 0 the name's first 8 characters.
   Answers DONE_ADDED or DONE_ALREADY_THERE, or a negative DOS error number
   with `*failedAction` saying what failed; the list is then as it was. */
int recordDone(const char* entryName, const char* pictureName, const char** failedAction);

#endif
