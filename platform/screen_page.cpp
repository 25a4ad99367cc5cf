/*
 * Resets the text page and reads it back as text: rowText cuts out one row as raw CP437 bytes, and
 * pageText converts and joins the rows.
 */
#include "platform/screen_page.h"

#include "platform/cp437.h"

namespace platform {

void ScreenPage::clear(std::uint8_t attribute) {
    characters_.fill(' ');
    attributes_.fill(attribute);
    setCursor(1, 1);
}

std::string ScreenPage::rowText(int row) const {
    std::string text;
    if (row < 1 || row > kPageRows)
        return text;
    for (int column = 1; column <= kPageColumns; ++column) {
        text += static_cast<char>(character(cellNumber(column, row)));
    }
    // The length 2 keeps the null character in the set; a bare literal would end before it.
    std::size_t end = text.find_last_not_of(std::string_view(" \0", 2));
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

ScreenPage& screenPage() {
    static ScreenPage page;
    return page;
}

std::string pageText(const ScreenPage& page) {
    // Only empty rows at the foot are dropped; those between text rows stay as empty lines.
    int lastRow = kPageRows;
    while (lastRow > 0 && page.rowText(lastRow).empty())
        --lastRow;
    std::string text;
    for (int row = 1; row <= lastRow; ++row)
        text += cp437::toTerminal(page.rowText(row)) + "\n";
    return text;
}

}  // namespace platform
