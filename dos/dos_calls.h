/* The DOS services KORVANE.COM uses, called through INT 21h. Every call that
   can fail answers 0 or the DOS error number, as the run-time error report
   gives it: 2 file not found, 3 path not found, 4 too many open files,
   5 access denied, 100 read error, 101 write error. */
#ifndef DOS_CALLS_H
#define DOS_CALLS_H

/* bcc's compiler knows no `const`; its library's header drops the word. */
#include <features.h>

/* bcc passes an argument as it is written, not converted to the parameter's
   type: a `long` parameter must be handed a long (0L, not 0). */

#define DOS_FILE_NOT_FOUND 2
#define DOS_ACCESS_DENIED 5
#define DOS_READ_ERROR 100
#define DOS_WRITE_ERROR 101

#define DOS_FOR_READING 0
#define DOS_FOR_UPDATE 2

int dosOpen(const char* name, int access, int* handle);
/* Creates the file, or empties an existing one. */
int dosCreate(const char* name, int* handle);
/* Reads up to `size` bytes; `*got` is 0 at the end of the file. */
int dosRead(int handle, char* buffer, unsigned size, unsigned* got);
/* Writes everything; fewer bytes written (a full disk) is a write error. A
   write of 0 bytes cuts the file at the current position. */
int dosWrite(int handle, const char* data, unsigned size);
int dosSeek(int handle, long offset);
int dosClose(int handle);
int dosDelete(const char* name);
int dosRename(const char* from, const char* to);

/* True when a file (not a folder) of that name exists. */
int dosFileExists(const char* name);

/* True when standard output is the console, not a file or a device. */
int dosOutputIsScreen(void);

/* Ends the program with the exit level. */
void dosExit(int level);

#endif
