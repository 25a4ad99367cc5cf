// The entry selection menu of korvane /MENU: a full-screen list of the PAR
// file's entries in which the user tags the ones to batch.
#pragma once

#include "korvane/menu_paging.h"
#include "korvane/run_state.h"

namespace korvane {

// The whole menu: reads the entries, runs the key loop and the exit
// confirmation, and leaves the screen cleared. On return lastKey is "!" when
// the batch is to be written (the tagged names then stand in records
// 1..selectedCount), any other key when the user left without writing.
void runEntryMenu(RunState& state);

// The frame, the list and the bar, then the key loop until F10 or Esc.
void menuLoop(RunState& state, MenuState& menu);

void drawList(const RunState& state, const MenuState& menu);
void drawBar(const RunState& state, const MenuState& menu);
void clearBar(const MenuState& menu);

// The pop-ups; each puts back exactly what it covered.
void toggleTag(RunState& state, const MenuState& menu);
void showHelp();
void showEntryData(const RunState& state, const MenuState& menu);

}  // namespace korvane
