#include "korvane/parameter_scan.h"

#include <algorithm>
#include <string>

#include "korvane/done_list.h"
#include "korvane/entry_choice.h"
#include "korvane/flow.h"
#include "korvane/screen_toolkit.h"
#include "korvane/stage_exits.h"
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
    drawBox(38 - h, 3, 42 + h, 6, 9, 27, 3, "");
    writeAt(centredColumn(parText), 4, 27, parText);
    writeAt(centredColumn(batText), 5, 27, batText);
    drawBox(18, 9, 62, 11, 93, 95, 1, "");
    platform::textscreen::flush();  // before the file is read
}

void showCurrentEntry(std::string_view name) {
    fillAttr(40, 20, 10, 85);  // magenta on magenta hides the previous name
    const std::string text = "Current Parameter : " + std::string(name);
    writeAt(centredColumn(text), 10, 94, text);
    // A long scan shows the name moving, at a pace the eye can follow.
    platform::textscreen::flushAtSteadyPace();
}

// Shows the question window, reads the answer and removes the window with
// its shadow.
char askQuestion(std::string_view line1, std::string_view line2) {
    const int h = halfOfLonger(line1, line2);
    drawBox(37 - h, 13, 43 + h, 16, 25, 23, 1, "");
    writeAt(centredColumn(line1), 14, 31, line1);
    writeAt(centredColumn(line2), 15, 31, line2);
    const char key = readAnswerKey();
    fillRect(36 - h, 13, 45 + h, 18, 0);
    return key;
}

bool pictureExists(std::string_view baseName, std::string_view extension) {
    return pictureFileExists(std::string(baseName) + std::string(extension));
}

}  // namespace

Text<25> entryNameOf(std::string_view headerLine) {
    return headerLine.substr(0, headerLine.find(' '));
}

void scanParameterFile(RunState& state) {
    RunSettings& settings = state.settings;
    drawScanScreen(state);

    platform::DosTextReader file;
    checkFileOperation(file.open(state.parFileName), "cannot open", state.parFileName);

    std::string parLine;
    while (file.readLine(parLine, 255)) {
        if (!hasOpenBrace(parLine))
            continue;
        const Text<25> currentEntryName = entryNameOf(parLine);
        showCurrentEntry(currentEntryName);  // also while a full table only counts

        // A full table takes no more entries; the rest are counted, not
        // asked about, so that the writer can tell the user.
        if (state.selectedCount >= kSelectionSize) {
            if (state.selectionOverflow == 0)
                state.firstLeftOutName = currentEntryName.view();
            ++state.selectionOverflow;
            continue;
        }

        const std::string upperName = upperCase(currentEntryName);
        const std::string firstEight = platform::leftPart(currentEntryName, 8);

        if (settings.saveNameFromEntry)
            settings.saveName = firstEight;

        EntryFacts facts;
        facts.pictureMissing = settings.noGif && !pictureExists(firstEight, ".GIF");

        Text<80> questionLine1;
        Text<80> questionLine2;
        if (settings.chkDun) {
            for (int i = 0; i < state.doneCount; ++i) {
                const DoneRecord& record = state.doneTable[static_cast<std::size_t>(i)];
                if (record.name.view() != upperName)
                    continue;
                facts.inDoneList = true;
                if (pictureExists(record.gifName, ".gif")) {
                    questionLine1 = "Entry " + record.name.str() + " found in KORVANE.DUN and ";
                    questionLine2 = record.gifName.str() + ".GIF exists; batch this entry Y/N?";
                } else {
                    questionLine1 = "Entry " + upperName + " found in KORVANE.DUN";
                    questionLine2 = "batch this entry Y/N?";
                }
                break;
            }
        }
        if (settings.ask) {
            questionLine1 = "You specified /ASK, so I'm asking! :";
            questionLine2 = "Add " + upperName + " to batch Y/N?";
        }

        // Only the key read for this entry's own question answers it.
        char answer = 0;
        if (entryIsAsked(settings, facts)) {
            answer = askQuestion(questionLine1, questionLine2);
            state.lastKey = answer;
            if (answer == '!') {
                file.close();
                finishRun(1);
            }
        }

        if (entryIsChosen(settings, facts, answer)) {
            state.selectionTable[static_cast<std::size_t>(state.selectedCount)].name =
                currentEntryName.view();
            ++state.selectedCount;
        }
    }
    checkFileOperation(file.close(), "cannot close", state.parFileName);
}

}  // namespace korvane
