#include "korvane/parameter_scan.h"

#include <algorithm>
#include <string>

#include "korvane/console.h"
#include "korvane/done_list.h"
#include "korvane/entry_choice.h"
#include "korvane/offered_entries.h"
#include "korvane/palette.h"
#include "korvane/run_end.h"
#include "korvane/screen_toolkit.h"
#include "korvane/text_helpers.h"
#include "platform/dos_files.h"
#include "platform/text_screen.h"

namespace korvane {
namespace {

using platform::Text;

int centredColumn(std::string_view text) {
    return 40 - static_cast<int>(text.size()) / 2;
}

// Half the length of the longer of two texts, rounded down.
int halfOfLonger(std::string_view first, std::string_view second) {
    return static_cast<int>(std::max(first.size(), second.size())) / 2;
}

void drawScanScreen(const RunState& state) {
    const std::string parText = "Parameters in " + upperCase(state.parFileName);
    const std::string batText = "Batch to " + upperCase(state.batFileName);
    const int h = halfOfLonger(parText, batText);
    drawBox(38 - h, 3, 42 + h, 6, palette::kLightBlueOnBlack, palette::kLightCyanOnBlue, 3, "");
    writeAt(centredColumn(parText), 4, palette::kLightCyanOnBlue, parText);
    writeAt(centredColumn(batText), 5, palette::kLightCyanOnBlue, batText);
    drawBox(18, 9, 62, 11, palette::kLightMagentaOnMagenta, palette::kWhiteOnMagenta, 1, "");
    platform::textscreen::flush();  // before the file is read
}

void showCurrentEntry(std::string_view name) {
    fillAttr(40, 20, 10, palette::kMagentaOnMagenta);  // hides the previous name
    const std::string text = "Current Parameter : " + std::string(name);
    writeAt(centredColumn(text), 10, palette::kYellowOnMagenta, text);
    // A long scan shows the name moving, at a pace the eye can follow.
    platform::textscreen::flushAtSteadyPace();
}

// Shows the question window, reads the answer and removes the window with
// its shadow.
char askQuestion(std::string_view line1, std::string_view line2) {
    const int h = halfOfLonger(line1, line2);
    drawBox(37 - h, 13, 43 + h, 16, palette::kLightBlueOnBlue, palette::kLightGreyOnBlue, 1, "");
    writeAt(centredColumn(line1), 14, palette::kWhiteOnBlue, line1);
    writeAt(centredColumn(line2), 15, palette::kWhiteOnBlue, line2);
    const char key = readAnswerKey();
    fillRect(36 - h, 13, 45 + h, 18, palette::kBlackOnBlack);
    return key;
}

bool pictureExists(std::string_view baseName, std::string_view extension,
                   const RunSettings& settings) {
    return pictureFileExists(std::string(baseName) + std::string(extension), settings);
}

// What the scan knows of one entry, and the question it is asked when it is.
struct EntryLookUp {
    EntryFacts facts;
    Text<80> questionLine1;
    Text<80> questionLine2;
};

// The entry is known by its reference: the name a batch line and the done
// list hold.
EntryLookUp lookUpEntry(const RunState& state, std::string_view entryName,
                        std::string_view pictureName) {
    const RunSettings& settings = state.settings;
    const std::string upperName = upperCase(entryName);
    EntryLookUp entry;
    entry.facts.pictureMissing = settings.noGif && !pictureExists(pictureName, ".GIF", settings);
    if (settings.chkDun) {
        for (int i = 0; i < state.doneCount; ++i) {
            const DoneRecord& record = state.doneTable[static_cast<std::size_t>(i)];
            if (!namesSameEntry(record.name.view(), upperName))
                continue;
            entry.facts.inDoneList = true;
            if (pictureExists(record.gifName, ".gif", settings)) {
                entry.questionLine1 = "Entry " + record.name.str() + " found in KORVANE.DUN and ";
                entry.questionLine2 = record.gifName.str() + ".GIF exists; batch this entry Y/N?";
            } else {
                entry.questionLine1 = "Entry " + upperName + " found in KORVANE.DUN";
                entry.questionLine2 = "batch this entry Y/N?";
            }
            break;
        }
    }
    if (settings.ask) {
        entry.questionLine1 = "You specified /ASK, so I'm asking! :";
        entry.questionLine2 = "Add " + upperName + " to batch Y/N?";
    }
    return entry;
}

// A full table takes no more entries; the rest are counted, not asked about,
// so that the writer can tell the user.
void countLeftOutEntry(RunState& state, const Text<25>& entryName) {
    if (state.selectionOverflow == 0)
        state.firstLeftOutName = entryName.view();
    ++state.selectionOverflow;
}

void addToSelection(RunState& state, const OfferedEntry& offered) {
    SelectionEntry& chosen = state.selectionTable[static_cast<std::size_t>(state.selectedCount)];
    chosen.name = offered.entry.reference;
    chosen.pictureName = offered.pictureName;
    ++state.selectedCount;
}

}  // namespace

void scanParameterFile(RunState& state) {
    drawScanScreen(state);

    platform::DosTextReader file;
    checkFileOperation(file.open(state.parFileName), "cannot open", state.parFileName);

    OfferedEntries entries(state, file);
    while (const std::optional<OfferedEntry> offered = entries.next()) {
        const Text<25> entryName = offered->entry.name;
        showCurrentEntry(entryName);  // also while a full table only counts
        if (!offered->getsLine())
            continue;
        if (state.selectedCount >= kSelectionSize) {
            countLeftOutEntry(state, entryName);
            continue;
        }

        const EntryLookUp entry =
            lookUpEntry(state, offered->entry.reference, offered->pictureName);
        // Only the key read for this entry's own question answers it.
        char answer = 0;
        if (entryIsAsked(state.settings, entry.facts)) {
            answer = askQuestion(entry.questionLine1, entry.questionLine2);
            state.lastKey = answer;
            if (answer == '!') {
                file.close();
                finishRun(1);
            }
        }
        if (entryIsChosen(state.settings, entry.facts, answer))
            addToSelection(state, *offered);
    }
    checkFileOperation(file.close(), "cannot close", state.parFileName);
}

}  // namespace korvane
