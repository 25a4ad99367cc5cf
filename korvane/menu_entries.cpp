/*
 * Fills the selection table from the PAR file for the menu and later moves the tagged names to its
 * front for the batch writer. Both steps use the same records: readEntries stores padded names and
 * picture names, the tags are set in between, and buildSelection overwrites the front records,
 * after which the table no longer matches the list shown.
 */
#include "korvane/menu_entries.h"

#include <cstdint>
#include <limits>

#include "korvane/offered_entries.h"
#include "korvane/text_helpers.h"
#include "platform/dos_files.h"
#include "platform/par_entries.h"
#include "platform/program_exit.h"

namespace korvane {

namespace {

constexpr std::size_t kNameColumns = 19;
constexpr std::size_t kDescriptionStart = 20;  // column of the line, counted from 1
constexpr std::size_t kDescriptionEnd = 75;
constexpr std::size_t kDescriptionPadBelow = 53;
constexpr std::size_t kDescriptionPaddedLength = 54;

}  // namespace

void fillEntryFromHeader(SelectionEntry& entry, std::string_view reference,
                         std::string_view headerLine) {
    std::string name(reference.substr(0, kNameColumns));
    name.resize(kNameColumns, ' ');
    entry.name = name;

    // Column 20 is offset 19. Text starting at column 23 has offset 22 and gets at most 75 - 22 =
    // 53 characters, so the cut stays at column 75 wherever the text begins.
    std::size_t position = kDescriptionStart - 1;
    while (position < headerLine.size() &&
           (headerLine[position] == ' ' || headerLine[position] == '{' ||
            headerLine[position] == ';')) {
        ++position;
    }
    std::string description;
    // The first test keeps substr from throwing on a header that ends before column 20, the second
    // keeps the unsigned length from wrapping.
    if (position < headerLine.size() && position < kDescriptionEnd) {
        description = headerLine.substr(position, kDescriptionEnd - position);
    }
    if (description.size() < kDescriptionPadBelow)
        description.resize(kDescriptionPaddedLength, ' ');
    entry.description = description;
}

void readEntries(RunState& state, MenuState& menu) {
    menu.entryCount = 0;
    menu.headersLeftOut = 0;
    platform::DosTextReader parText;
    if (int error = parText.open(state.parFileName.view()); error != 0) {
        throw platform::RunTimeError{error, "cannot open " + state.parFileName.str()};
    }
    OfferedEntries entries(state, parText);
    // The loop goes on after the table is full, so that later headers are still counted and
    // entries without a line still noted.
    while (const std::optional<OfferedEntry> offered = entries.next()) {
        if (!offered->getsLine())
            continue;
        const platform::ParEntry& parEntry = offered->entry;
        // The table holds 100 records and a record's line number 16 bits: a
        // header beyond either is not listed, only counted so the user learns
        // that the list was cut.
        if (menu.entryCount >= kSelectionSize ||
            parEntry.lineNumber > std::numeric_limits<std::int16_t>::max()) {
            ++menu.headersLeftOut;
            continue;
        }
        SelectionEntry& entry = state.selectionTable[static_cast<std::size_t>(menu.entryCount)];
        ++menu.entryCount;
        fillEntryFromHeader(entry, parEntry.reference, parEntry.headerLine);
        entry.pictureName = offered->pictureName;
        entry.lineNumber = static_cast<std::int16_t>(parEntry.lineNumber);
    }
    if (int error = parText.close(); error != 0) {
        throw platform::RunTimeError{error, "cannot close " + state.parFileName.str()};
    }
}

// With entries 2 and 5 tagged, records 1 and 2 receive their names and picture names and
// selectedCount becomes 2; tags, descriptions and line numbers stay where they were.
void buildSelection(RunState& state, const MenuState& menu) {
    // Names are read front to back and written to records at or before the
    // one being read, so no name is overwritten before it has been read.
    int chosen = 0;
    for (int index = 0; index < menu.entryCount && index < kSelectionSize; ++index) {
        SelectionEntry& entry = state.selectionTable[static_cast<std::size_t>(index)];
        if (entry.tag == 0)
            continue;
        std::string name = cutAtSpace(entry.name.view());
        const std::string pictureName = entry.pictureName.str();
        state.selectionTable[static_cast<std::size_t>(chosen)].name = name;
        state.selectionTable[static_cast<std::size_t>(chosen)].pictureName = pictureName;
        ++chosen;
    }
    state.selectedCount = static_cast<std::int16_t>(chosen);
}

std::string cutAtSpace(std::string_view text) {
    // Without a blank, find returns npos and substr takes the whole text; a leading blank gives an
    // empty result.
    return std::string(text.substr(0, text.find(' ')));
}

}  // namespace korvane
