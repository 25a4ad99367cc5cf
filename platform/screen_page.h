// The 80 x 25 colour text page: 2000 cells of a CP437 character and an
// attribute byte (background x 16 + foreground), addressed linearly as the
// screen memory of a PC display adapter. The page is the program's screen;
// the renderer shows it on the terminal.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace platform {

inline constexpr int kPageColumns = 80;
inline constexpr int kPageRows = 25;
inline constexpr int kPageCells = kPageColumns * kPageRows;

class ScreenPage {
  public:
    ScreenPage() { clear(7); }

    // Cell number of (column, row), both counted from 1. A run past column 80
    // goes on at column 1 of the next row, so any column is accepted.
    static constexpr int cellNumber(int column, int row) {
        return (row - 1) * kPageColumns + (column - 1);
    }
    static constexpr bool contains(int cell) { return cell >= 0 && cell < kPageCells; }

    // Cells outside the page read as character 0 and attribute 0.
    std::uint8_t character(int cell) const {
        return contains(cell) ? characters_[static_cast<std::size_t>(cell)] : 0;
    }
    std::uint8_t attribute(int cell) const {
        return contains(cell) ? attributes_[static_cast<std::size_t>(cell)] : 0;
    }
    // Writes outside the page are dropped.
    void setCharacter(int cell, std::uint8_t character) {
        if (contains(cell))
            characters_[static_cast<std::size_t>(cell)] = character;
    }
    void setAttribute(int cell, std::uint8_t attribute) {
        if (contains(cell))
            attributes_[static_cast<std::size_t>(cell)] = attribute;
    }

    // Every cell blank in the attribute, the cursor home.
    void clear(std::uint8_t attribute);

    // Where the console's cursor stands (column, row from 1).
    void setCursor(int column, int row) {
        cursorColumn_ = column;
        cursorRow_ = row;
    }
    int cursorColumn() const { return cursorColumn_; }
    int cursorRow() const { return cursorRow_; }

    // The characters of a row (CP437), blanks and code 0 at its end left out.
    std::string rowText(int row) const;

    bool operator==(const ScreenPage&) const = default;

  private:
    std::array<std::uint8_t, kPageCells> characters_{};
    std::array<std::uint8_t, kPageCells> attributes_{};
    int cursorColumn_ = 1;
    int cursorRow_ = 1;
};

// The program's one page, the screen memory that korvane's toolkit writes.
ScreenPage& screenPage();

// The page as a log shows it: its rows as the terminal's text (UTF-8 or
// ASCII, cp437::toTerminal), each right-trimmed and ended by "\n", up to the
// last row that holds text.
std::string pageText(const ScreenPage& page);

}  // namespace platform
