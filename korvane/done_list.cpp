#include "korvane/done_list.h"

#include <string>

#include "korvane/append_file.h"
#include "korvane/batch_name_check.h"
#include "korvane/console.h"
#include "korvane/palette.h"
#include "korvane/run_end.h"
#include "korvane/screen_toolkit.h"
#include "korvane/text_helpers.h"
#include "platform/batch_safety.h"
#include "platform/dos_files.h"
#include "platform/file_lock.h"
#include "platform/par_entries.h"

namespace korvane {

namespace {

// The done list only ever grows: it is created only when it cannot be opened
// either, so an unreadable folder listing never empties it.
void createMissingDoneList() {
    platform::DosTextReader existing;
    if (!fileExistsIn("", kDoneListFile) && existing.open(kDoneListFile) != 0) {
        showMessage("KORVANE.DUN not found!", " Creating KORVANE.DUN ... ", 13);
        platform::DosTextWriter file;
        checkFileOperation(file.create(kDoneListFile), "cannot create", kDoneListFile);
        checkFileOperation(file.close(), "cannot close", kDoneListFile);
        fillRect(1, 11, 80, 18, palette::kBlackOnBlack);
    }
}

}  // namespace

void checkInputFiles(RunState& state) {
    state.parFileName = state.param(state.paramCount - 1);
    state.batFileName = state.param(state.paramCount);

    if (auto refusal = refusedBatchName(state)) {
        showMessage(*refusal + "!", " Nothing done. ", 13);
        setCursor(1, 20);
        finishRun(1);
    }

    if (!fileExistsIn("", state.parFileName)) {
        showMessage("Parameter file " + upperCase(state.parFileName) + " not found!",
                    " Sorry, no bonus! ", 13);
        setCursor(1, 20);
        playSignal(1);
        finishRun(1);
    }

    createMissingDoneList();
}

void loadDoneList(RunState& state) {
    for (DoneRecord& record : state.doneTable)
        record = DoneRecord{};

    platform::DosTextReader file;
    checkFileOperation(file.open(kDoneListFile), "cannot open", kDoneListFile);
    long linesRead = 0;
    std::string line;
    do {  // an empty file is read as one empty line
        file.readLine(line);
        DoneRecord& record = state.doneTable[static_cast<std::size_t>(linesRead % kDoneTableSize)];
        platform::Text<25> value;
        record.name = doneListName(line, value);
        record.gifName = value.view();
        ++linesRead;
    } while (!file.atEnd());
    checkFileOperation(file.close(), "cannot close", kDoneListFile);
    state.doneCount =
        static_cast<std::int16_t>(linesRead < kDoneTableSize ? linesRead : kDoneTableSize);
}

bool namesSameEntry(std::string_view listedName, std::string_view entryName) {
    // Older runs recorded a name as a DOS command-line parameter of old
    // held it: its first 15 characters.
    constexpr std::size_t kOlderNameLength = 15;
    if (listedName.size() == kOlderNameLength && entryName.size() > kOlderNameLength)
        return entryName.substr(0, kOlderNameLength) == listedName;
    return platform::fractintEntryReference(listedName) ==
           platform::fractintEntryReference(entryName);
}

std::string doneLine(std::string_view entryName, std::string_view pictureName) {
    return std::string(entryName) + "=" +
           (pictureName.empty() ? platform::leftPart(entryName, 8) : std::string(pictureName));
}

std::string doneListName(std::string_view line, platform::Text<25>& picture) {
    // A joint after the first "=" (at the first, splitKeyValue splits as
    // well). Only one "=" can be it: the picture part after it is as long as
    // the name's first 8 characters, which fixes the name's length.
    const std::size_t first = line.find('=');
    for (std::size_t equals = first == std::string_view::npos ? first : line.find('=', first + 1);
         equals != std::string_view::npos; equals = line.find('=', equals + 1)) {
        const std::string_view name = line.substr(0, equals);
        if (upperCase(line.substr(equals + 1)) == upperCase(platform::leftPart(name, 8))) {
            splitKeyValue(line.substr(equals), picture);
            return upperCase(name);
        }
    }
    // A picture saved under a name of its own holds no "=": the line splits
    // at its last one.
    const std::size_t last = line.rfind('=');
    if (last != first) {
        splitKeyValue(line.substr(last), picture);
        return upperCase(line.substr(0, last));
    }
    return splitKeyValue(line, picture);
}

void recordDone(RunState& state) {
    const std::string_view entryName = state.doneEntryName.view();
    const std::string wanted = upperCase(entryName);

    // Two batch files rendering in one folder may record at the same moment:
    // the done list is read and added to by one run at a time. A missing one
    // is made, as a normal run makes it, so that an unattended batch records
    // its picture.
    platform::FileLock lock;
    checkFileOperation(lock.acquire(kDoneListFile), "cannot open", kDoneListFile);
    platform::DosTextReader reader;
    checkFileOperation(reader.open(kDoneListFile), "cannot open", kDoneListFile);
    bool found = false;
    std::string line;
    platform::Text<25> value;
    while (!found && reader.readLine(line))
        found = namesSameEntry(doneListName(line, value), wanted);
    checkFileOperation(reader.close(), "cannot close", kDoneListFile);

    if (!found) {
        platform::DosTextWriter writer;
        checkFileOperation(openForAddingLines(writer, kDoneListFile), "cannot open", kDoneListFile);
        checkFileOperation(writer.writeLine(doneLine(entryName, state.donePictureName.view())),
                           "cannot write", kDoneListFile);
        checkFileOperation(writer.close(), "cannot close", kDoneListFile);
        showMessage(wanted + " added to KORVANE.DUN!", " Thanks for Using Korvane! ", 13);
    } else {
        showMessage(wanted + " already in KORVANE.DUN!", " Thanks for using Korvane! ", 13);
    }
    finishRun(1);
}

}  // namespace korvane
