#include "dos_calls.h"

#include <bios.h>

/* int86 and int86x are in the DOS library, without a declaration in its
   headers. */
int int86(int number, union REGS* in, union REGS* out);
int int86x(int number, union REGS* in, union REGS* out, struct SREGS* segments);
void segread(struct SREGS* segments);

#define DOS_SERVICES 0x21
#define ATTRIBUTE_FOLDER 0x10
#define ATTRIBUTE_VOLUME 0x08

/* The error of a failed call as the report gives it: the numbers below 6 as
   DOS answers them, any other as the read or write error of its kind. */
static int errorOf(union REGS* regs, int otherwise) {
    if (!regs->x.cflag)
        return 0;
    if (regs->x.ax >= 2 && regs->x.ax <= 5)
        return regs->x.ax;
    return otherwise;
}

/* A DOS service on a name: AX the service, DS:DX the name. */
static int callOnName(unsigned service, const char* name, union REGS* regs) {
    regs->x.ax = service;
    regs->x.dx = (unsigned)name;
    int86(DOS_SERVICES, regs, regs);
    return errorOf(regs, DOS_ACCESS_DENIED);
}

int dosOpen(const char* name, int access, int* handle) {
    union REGS regs;
    int error = callOnName(0x3D00 | access, name, &regs);
    *handle = regs.x.ax;
    return error;
}

int dosCreate(const char* name, int* handle) {
    union REGS regs;
    int error;
    regs.x.cx = 0; /* no attributes */
    error = callOnName(0x3C00, name, &regs);
    *handle = regs.x.ax;
    return error;
}

int dosRead(int handle, char* buffer, unsigned size, unsigned* got) {
    union REGS regs;
    regs.x.ax = 0x3F00;
    regs.x.bx = handle;
    regs.x.cx = size;
    regs.x.dx = (unsigned)buffer;
    int86(DOS_SERVICES, &regs, &regs);
    *got = regs.x.cflag ? 0 : regs.x.ax;
    return errorOf(&regs, DOS_READ_ERROR);
}

int dosWrite(int handle, const char* data, unsigned size) {
    union REGS regs;
    regs.x.ax = 0x4000;
    regs.x.bx = handle;
    regs.x.cx = size;
    regs.x.dx = (unsigned)data;
    int86(DOS_SERVICES, &regs, &regs);
    if (regs.x.cflag)
        return errorOf(&regs, DOS_WRITE_ERROR);
    return regs.x.ax == size ? 0 : DOS_WRITE_ERROR;
}

int dosSeek(int handle, long offset) {
    union REGS regs;
    regs.x.ax = 0x4200;
    regs.x.bx = handle;
    regs.x.cx = (unsigned)(offset >> 16);
    regs.x.dx = (unsigned)(offset & 0xFFFF);
    int86(DOS_SERVICES, &regs, &regs);
    return errorOf(&regs, DOS_WRITE_ERROR);
}

int dosClose(int handle) {
    union REGS regs;
    regs.x.ax = 0x3E00;
    regs.x.bx = handle;
    int86(DOS_SERVICES, &regs, &regs);
    return errorOf(&regs, DOS_WRITE_ERROR);
}

int dosDelete(const char* name) {
    union REGS regs;
    return callOnName(0x4100, name, &regs);
}

/* The new name is read from ES:DI: ES is set to the program's one segment. */
int dosRename(const char* from, const char* to) {
    union REGS regs;
    struct SREGS segments;
    segread(&segments);
    segments.es = segments.ds;
    regs.x.ax = 0x5600;
    regs.x.dx = (unsigned)from;
    regs.x.di = (unsigned)to;
    int86x(DOS_SERVICES, &regs, &regs, &segments);
    return errorOf(&regs, DOS_ACCESS_DENIED);
}

int dosFileExists(const char* name) {
    union REGS regs;
    return callOnName(0x4300, name, &regs) == 0 &&
           (regs.x.cx & (ATTRIBUTE_FOLDER | ATTRIBUTE_VOLUME)) == 0;
}

int dosOutputIsScreen(void) {
    union REGS regs;
    regs.x.ax = 0x4400;
    regs.x.bx = 1;
    int86(DOS_SERVICES, &regs, &regs);
    /* A device (bit 7) that is the console's output (bit 1). */
    return !regs.x.cflag && (regs.x.dx & 0x82) == 0x82;
}

void dosExit(int level) {
    union REGS regs;
    regs.x.ax = 0x4C00 | (level & 0xFF);
    int86(DOS_SERVICES, &regs, &regs);
}
