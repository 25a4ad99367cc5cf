/*
 * Composes the screen in one shared array and leaves the output to showPage. drawTitleBar and
 * showMessage change only that array, so a later window replaces an earlier one before anything is
 * seen. The title bar has to come first: its first fill covers all 80 columns, while the fills
 * after it stop at column 79 and leave the last column as it was. Columns and rows count from 1,
 * and no drawing function checks them against the page.
 */
#include "screen.h"

#include <bios.h>
#include <string.h>

#include "dos_calls.h"

int int86(int number, union REGS* in, union REGS* out);
void movedata(unsigned fromSegment, unsigned fromOffset, unsigned toSegment, unsigned toOffset,
              unsigned count);

#define COLUMNS 80
#define ROWS 25
#define BLACK_ON_BLACK 0
#define LIGHT_GREY_ON_BLACK 7
#define LIGHT_GREY_ON_BLUE 23
#define LIGHT_BLUE_ON_BLUE 25
#define WHITE_ON_BLUE 31
#define BLACK_ON_LIGHT_GREY 112

static const char title[] = "KORVANE 1.02   Tovi / gWYNk";

/* Character and attribute of each cell, as video memory holds them. */
static unsigned char page[ROWS][COLUMNS][2];

static void putCell(int column, int row, int attribute, int character) {
    page[row - 1][column - 1][0] = (unsigned char)character;
    page[row - 1][column - 1][1] = (unsigned char)attribute;
}

static void setAttribute(int column, int row, int attribute) {
    page[row - 1][column - 1][1] = (unsigned char)attribute;
}

static void writeAt(int column, int row, int attribute, const char* text) {
    for (; *text != '\0'; ++text, ++column)
        putCell(column, row, attribute, (unsigned char)*text);
}

/* As korvane's toolkit fills a rectangle: `right - left` cells a row. */
static void fillRect(int left, int top, int right, int bottom, int attribute) {
    for (; top <= bottom; ++top) {
        /* One pointer can run along the row because a row's cells lie side by side, two bytes
           each. The cell at `right` itself is not filled: 1 to 81 covers all 80 columns, 1 to 80
           only 79. */
        register unsigned char* cell = page[top - 1][left - 1];
        int count;
        for (count = right - left; count > 0; --count) {
            *cell++ = ' ';
            *cell++ = (unsigned char)attribute;
        }
    }
}

/* Drops the background and darkens the foreground: 25 (foreground 9) becomes 1, and 7 becomes 8,
   dark grey. Foreground 0 also gives 8, so a shadow over black on black is never black itself. */
static int shadowOf(int attribute) {
    int foreground = attribute % 16;
    return foreground <= 8 ? 8 : foreground - 8;
}

/* A double-line frame with its shadow; the windows of a /D run always fit. */
static void drawBox(int left, int top, int right, int bottom) {
    int row, column;
    for (column = left; column <= right; ++column) {
        putCell(column, top, LIGHT_BLUE_ON_BLUE, 205);
        putCell(column, bottom, LIGHT_BLUE_ON_BLUE, 205);
    }
    for (row = top; row <= bottom; ++row) {
        putCell(left, row, LIGHT_BLUE_ON_BLUE, 186);
        putCell(right, row, LIGHT_BLUE_ON_BLUE, 186);
    }
    /* The corners come after the edges, since both edge loops have written their straight pieces
       there. */
    putCell(left, top, LIGHT_BLUE_ON_BLUE, 201);
    putCell(right, top, LIGHT_BLUE_ON_BLUE, 187);
    putCell(left, bottom, LIGHT_BLUE_ON_BLUE, 200);
    putCell(right, bottom, LIGHT_BLUE_ON_BLUE, 188);
    /* A frame that ends at column 80 has no column left for a side shadow. The row below has no
       such test, so `bottom` must be less than ROWS. */
    if (right < COLUMNS)
        for (row = top + 1; row <= bottom + 1; ++row)
            setAttribute(right + 1, row, shadowOf(page[row - 1][right][1]));
    for (column = left + 1; column <= right; ++column)
        setAttribute(column, bottom + 1, shadowOf(page[bottom][column - 1][1]));
    /* With the right bound left out, this fills the columns from left + 1 to right - 1 and spares
       the frame. */
    fillRect(left + 1, top + 1, right, bottom - 1, LIGHT_GREY_ON_BLUE);
}

void drawTitleBar(void) {
    fillRect(1, 1, COLUMNS + 1, ROWS, LIGHT_GREY_ON_BLACK);
    fillRect(1, 1, COLUMNS, 1, WHITE_ON_BLUE);
    writeAt(27, 1, WHITE_ON_BLUE, title);
}

void showMessage(const char* line1, const char* line2, int row) {
    int length1 = (int)strlen(line1), length2 = (int)strlen(line2);
    /* Both lines are centred on column 40 and the longer one sets the width. For 40 characters the
       half is 20: the frame runs from column 17 to 63 and the text from 20 to 59. A half above 36
       would put the left edge before column 1. */
    int halfWidth = (length1 > length2 ? length1 : length2) / 2;
    fillRect(1, 2, COLUMNS, ROWS, BLACK_ON_BLACK);
    drawBox(37 - halfWidth, row - 2, 43 + halfWidth, row + 4);
    writeAt(40 - length1 / 2, row, WHITE_ON_BLUE, line1);
    writeAt(40 - length2 / 2, row + 2, BLACK_ON_LIGHT_GREY, line2);
}

static void writeTo(int handle, const char* text) {
    /* The text must not be empty, because a write of 0 bytes cuts a redirected output file. */
    dosWrite(handle, text, strlen(text));
}

void writeOutput(const char* text) {
    writeTo(1, text);
}

void writeError(const char* text) {
    writeTo(2, text);
}

/* The rows up to the last that holds text, each without its trailing blanks. */
static void writePlainRows(void) {
    /* Room for a full row of 80 characters and its CR LF. */
    char line[COLUMNS + 3];
    int row, column, length, lastRow = 0;
    for (row = 1; row <= ROWS; ++row) {
        for (length = 0, column = 1; column <= COLUMNS; ++column) {
            int character = page[row - 1][column - 1][0];
            line[column - 1] = (char)character;
            /* Zero counts as blank too: it is what a page that was never drawn holds. */
            if (character != ' ' && character != 0)
                length = column;
        }
        if (length > 0) {
            /* Blank rows are written only once a later row has text. With the title in row 1 and
               the frame's top in row 11, nine empty lines go between them. */
            for (; lastRow < row - 1; ++lastRow)
                writeOutput("\r\n");
            line[length] = '\r';
            line[length + 1] = '\n';
            dosWrite(1, line, length + 2);
            lastRow = row;
        }
    }
}

void showPage(void) {
    union REGS regs;
    unsigned videoSegment;
    int row, column;
    if (!dosOutputIsScreen()) {
        writePlainRows();
        return;
    }
    regs.x.ax = 0x0F00; /* the video mode: 7 is monochrome text */
    int86(0x10, &regs, &regs);
    videoSegment = regs.h.al == 7 ? 0xB000 : 0xB800;
    /* The call leaves the mode in AL and the number of columns in AH. */
    if (regs.h.ah != COLUMNS || (regs.h.al != 2 && regs.h.al != 3 && regs.h.al != 7)) {
        writePlainRows(); /* no 80-column text screen to draw on */
        return;
    }
    /* Below the last window the prompt comes back: there the blank cells get
       light grey on black, which DOS keeps for the characters it writes. */
    for (row = 19; row <= ROWS; ++row)
        for (column = 1; column <= COLUMNS; ++column)
            setAttribute(column, row, LIGHT_GREY_ON_BLACK);
    /* Copies all 4000 bytes at once, as the page has the layout of video memory. */
    movedata(__get_ds(), (unsigned)page, videoSegment, 0, sizeof page);
    regs.x.ax = 0x0200; /* cursor at column 1, row 20 of page 0 */
    regs.x.bx = 0;
    regs.x.dx = 19 << 8;
    int86(0x10, &regs, &regs);
}
