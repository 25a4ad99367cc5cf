// The screen toolkit: primitives that read and write the 80 x 25 page of
// cells directly (columns and rows counted from 1, cells addressed linearly),
// the framed box with its shadow, the one save area, the sound signals and the
// two-line message window.
#pragma once

#include <string_view>

#include "korvane/palette.h"

namespace korvane {

void fillAttr(int count, int column, int row, Attribute attribute);
void fillCells(int count, int column, int row, Attribute attribute, char character);
Attribute readAttr(int column, int row);
char readChar(int column, int row);
void writeChars(int column, int row, std::string_view text);
void writeAt(int column, int row, Attribute attribute, std::string_view text);
// Blanks columns left to right - 1 of rows top to bottom.
void fillRect(int left, int top, int right, int bottom, Attribute attribute);
Attribute shadowAttr(Attribute attribute);

void beep(int frequencyHz, int durationMs);
void playSignal(int kind);

void drawBox(int left, int top, int right, int bottom, Attribute frameAttribute,
             Attribute interiorAttribute, int frameStyle, std::string_view title);
void saveRect(int left, int top, int right, int bottom);
void restoreRect(int left, int top, int right, int bottom);

// Blanks rows 2 to 25 and shows two centred lines in a framed window whose
// first line stands at `row`; the terminal shows it at once.
void showMessage(std::string_view line1, std::string_view line2, int row);

}  // namespace korvane
