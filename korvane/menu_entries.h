// The entry list of the menu: reading the entry headers of the PAR file into
// the selection table, and turning the tagged entries into the selection that
// the batch writer reads.
#pragma once

#include <string>
#include <string_view>

#include "korvane/menu_paging.h"
#include "korvane/run_state.h"

namespace korvane {

// Reads every picture entry of the PAR file `state.parFileName` that can get a
// batch line into records 1.. of the selection table (reference, description,
// line number; no tags; the others are noted in state.withoutLine) and
// sets menu.entryCount. Headers that no longer fit into the table (or lie past
// the last line number a record can hold) are counted in menu.headersLeftOut.
// A failed open ends the run with the run-time error report.
void readEntries(RunState& state, MenuState& menu);

// The record of one entry: the name column (its reference, padded to 19
// characters), and the description (the header line from column 20 up to
// column 75, past blanks, "{" and ";").
void fillEntryFromHeader(SelectionEntry& entry, std::string_view reference,
                         std::string_view headerLine);

// Puts the names of the tagged entries, in list order and cut at their first
// blank, at the front of the selection table and sets selectedCount.
void buildSelection(RunState& state, const MenuState& menu);

// The text before its first blank; the whole text when it has none.
std::string cutAtSpace(std::string_view text);

}  // namespace korvane
