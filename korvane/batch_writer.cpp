#include "korvane/batch_writer.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "korvane/append_file.h"
#include "korvane/palette.h"
#include "korvane/parameter_scan.h"
#include "korvane/run_end.h"
#include "korvane/screen_toolkit.h"
#include "korvane/text_helpers.h"
#include "platform/batch_safety.h"
#include "platform/dos_files.h"
#include "platform/random_source.h"

namespace korvane {
namespace {

constexpr std::size_t kNoticeWidth = 74;

void writeBatchLine(platform::DosTextWriter& file, const RunState& state, std::string_view line) {
    checkFileOperation(file.writeLine(line), "cannot write", state.batFileName);
}

std::string joinNames(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) {
        if (!joined.empty())
            joined += ", ";
        joined += name;
    }
    if (joined.size() > kNoticeWidth)
        joined = joined.substr(0, kNoticeWidth - 3) + "...";
    return joined;
}

// The entries Fractint reaches by their reference: for each reference (the
// first 18 characters, upper-cased) the name of the first entry of the
// parameter file that has it.
std::unordered_map<std::string, std::string> firstEntryByReference(const RunState& state) {
    std::unordered_map<std::string, std::string> first;
    platform::DosTextReader file;
    checkFileOperation(file.open(state.parFileName), "cannot open", state.parFileName);
    std::string parLine;
    while (file.readLine(parLine, 255)) {
        if (!hasOpenBrace(parLine))
            continue;
        const std::string name = upperCase(entryNameOf(parLine));
        first.try_emplace(upperCase(platform::fractintEntryReference(name)), name);
    }
    checkFileOperation(file.close(), "cannot close", state.parFileName);
    return first;
}

std::string countOfEntries(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " entry" : " entries");
}

struct LeftOut {
    std::vector<std::string> unsafe;  // names a command interpreter would act on
    std::size_t parNameNotInCodePage =
        0;  // every entry, when the PAR file's name has no CP437 form
    std::vector<std::string> unreachable;  // Fractint finds an earlier entry by the reference
    int noEntry = 0;                       // header lines that name no entry
};

// A window above the closing one that says which entries did not get into the
// batch and why; it stays on the screen with the closing window.
void showLeftOutNotice(const RunState& state, const LeftOut& leftOut) {
    std::vector<std::string> lines;
    if (!leftOut.unsafe.empty()) {
        lines.push_back(countOfEntries(leftOut.unsafe.size()) +
                        " left out: < > | & ^ or a control code in the name:");
        lines.push_back(joinNames(leftOut.unsafe));
    }
    if (leftOut.parNameNotInCodePage > 0) {
        lines.push_back(countOfEntries(leftOut.parNameNotInCodePage) +
                        " left out: the parameter file's name has a character");
        lines.push_back("that code page 437, which the batch file is read in, lacks");
    }
    if (!leftOut.unreachable.empty()) {
        lines.push_back(countOfEntries(leftOut.unreachable.size()) +
                        " left out: an earlier entry has the same first 18 characters:");
        lines.push_back(joinNames(leftOut.unreachable));
    }
    if (leftOut.noEntry > 0) {
        lines.push_back(std::to_string(leftOut.noEntry) +
                        (leftOut.noEntry == 1 ? " header line names" : " header lines name") +
                        " no entry (a blank or \"{\" first): left out");
    }
    if (state.selectionOverflow > 0) {
        lines.push_back("The batch holds " + std::to_string(kSelectionSize) +
                        " entries: " + std::to_string(state.selectionOverflow) + " more left out");
        if (!state.firstLeftOutName.empty())
            lines.push_back("the first of them: " + state.firstLeftOutName.str());
    }
    if (lines.empty())
        return;

    std::size_t longest = 0;
    for (const std::string& line : lines)
        longest = std::max(longest, line.size());
    const int h = static_cast<int>(longest) / 2;
    const int count = static_cast<int>(lines.size());
    drawBox(37 - h, 3, 43 + h, 4 + count, palette::kYellowOnRed, palette::kWhiteOnRed, 1, "");
    for (int i = 0; i < count; ++i) {
        const std::string& line = lines[static_cast<std::size_t>(i)];
        writeAt(40 - static_cast<int>(line.size()) / 2, 4 + i, palette::kWhiteOnRed, line);
    }
}

// The chosen entries that go into the batch, in the order of the selection
// table, and those left out with the reason.
struct BatchEntries {
    std::vector<std::string> names;
    LeftOut leftOut;
};

// Every line names the parameter file: a name that a command interpreter
// would act on leaves every entry out. Of the entries that share a reference
// only the first of the file can be reached, and only once per batch.
BatchEntries admitChosenEntries(const RunState& state) {
    const bool unsafeParFile = platform::isUnsafeBatchName(state.parFileName.view());
    const bool parFileNameInCodePage =
        platform::batchFormOfHostName(state.parFileName.view()).has_value();
    const auto firstByReference = firstEntryByReference(state);
    std::unordered_set<std::string> referencesWritten;
    BatchEntries entries;
    for (int i = 0; i < std::min<int>(state.selectedCount, kSelectionSize); ++i) {
        const std::string& name = state.selectionTable[static_cast<std::size_t>(i)].name.str();
        const std::string reference = upperCase(platform::fractintEntryReference(name));
        const auto first = firstByReference.find(reference);
        if (platform::namesNoEntry(name)) {
            ++entries.leftOut.noEntry;
        } else if (unsafeParFile || platform::isUnsafeBatchName(name)) {
            entries.leftOut.unsafe.push_back(name);
        } else if (!parFileNameInCodePage) {
            ++entries.leftOut.parNameNotInCodePage;
        } else if (!(first == firstByReference.end() ||
                     first->second.substr(0, decltype(SelectionEntry::name)::capacity) ==
                         upperCase(name)) ||
                   !referencesWritten.insert(reference).second) {
            entries.leftOut.unreachable.push_back(name);
        } else {
            entries.names.push_back(name);
        }
    }
    return entries;
}

// Opens the batch file: added to when the settings say so and it is there,
// else created anew.
void openBatchFile(platform::DosTextWriter& file, const RunState& state) {
    bool adding = false;
    if (state.settings.appendBat && fileExistsIn("", state.batFileName)) {
        checkFileOperation(openForAddingLines(file, state.batFileName), "cannot open",
                           state.batFileName);
        adding = true;
    } else if (state.settings.appendBat) {
        // The folder search sees only DOS names; a file that it cannot
        // see but that opens is still added to, never emptied.
        const int error = openForAddingLines(file, state.batFileName);
        adding = file.isOpen();
        if (adding)
            checkFileOperation(error, "cannot write", state.batFileName);
    }
    if (!adding)
        checkFileOperation(file.create(state.batFileName), "cannot create", state.batFileName);
}

// The picture an entry's line resumes: its first eight characters, when the
// run resumes pictures and that GIF is in the folder.
std::optional<std::string> pictureToResume(const RunSettings& settings,
                                           std::string_view entryName) {
    if (!settings.resumeIfExist)
        return std::nullopt;
    const std::string firstEight = platform::leftPart(entryName, 8);
    if (!pictureFileExists(upperCase(firstEight + ".GIF")))
        return std::nullopt;
    return firstEight;
}

// The batch lines of one entry: its Fractint line and, when the run adds
// them, the call that records it in the done list. A plain run writes the
// plain line alone.
std::vector<std::string> entryLines(const RunState& state, std::string_view entryName) {
    const RunSettings& settings = state.settings;
    if (settings.plain)
        return {plainFractintLine(state, entryName)};
    const std::optional<std::string> resume = pictureToResume(settings, entryName);
    std::vector<std::string> lines{fractintLine(state, entryName, resume)};
    if (settings.addDun)
        lines.push_back(doneCallLine(entryName));
    return lines;
}

void writeEntries(const RunState& state, const std::vector<std::string>& names) {
    platform::DosTextWriter file;
    openBatchFile(file, state);
    for (const std::string& name : names) {
        for (const std::string& line : entryLines(state, name))
            writeBatchLine(file, state, line);
    }
    checkFileOperation(file.close(), "cannot close", state.batFileName);
}

// The closing window: whether the batch was written, or now and then the
// rare remark.
void showClosingWindow(RunState& state) {
    const std::string batName = upperCase(state.batFileName);
    state.messageLine1.clear();
    state.messageLine2.clear();
    state.messageLine1 = state.batchWritten ? batName + " succesfully written!"
                                            : "No entrys written into " + batName + "!";
    if (platform::random::drawBetween(1, 100) == state.paramCount) {
        state.messageLine1 = kProvocativeRemark;
        state.messageLine2 = " You're lucky to see this.  U gotta brains -- use 'em! ";
    } else {
        state.messageLine2 = " Thanks for using Korvane! ";
    }
    showMessage(state.messageLine1, state.messageLine2, 13);
}

}  // namespace

std::string plainFractintLine(const RunState& state, std::string_view entryName) {
    // The name in the code page the batch file is read in (a name without a
    // form there gets no line: admitChosenEntries); a "%" in it is doubled
    // like one in an entry name.
    const std::string parFileName =
        platform::batchFormOfHostName(state.parFileName.view()).value_or(state.parFileName.str());
    return "fractint batch=yes @" + platform::escapeBatchPercent(parFileName) + "/" +
           platform::escapeBatchPercent(platform::fractintEntryReference(entryName));
}

std::string doneCallLine(std::string_view entryName) {
    return "korvane /D " + platform::escapeBatchPercent(entryName);
}

std::string fractintLine(const RunState& state, std::string_view entryName,
                         const std::optional<std::string>& resumeName) {
    const RunSettings& settings = state.settings;
    std::string line;
    if (resumeName) {
        line = "fractint batch=yes";
        line += " OVERWRITE=YES FILENAME=" + platform::escapeBatchPercent(*resumeName);
    } else {
        line = plainFractintLine(state, entryName);
    }
    if (settings.mapGiven)
        line += " MAP=" + settings.mapFile.str();
    if (settings.videoGiven)
        line += " VIDEO=" + settings.videoMode.str();
    if (settings.maxIterGiven)
        line += " MAXITER=" + settings.maxIter.str();
    if (settings.saveTimeGiven)
        line += " SAVETIME=" + settings.saveTime.str();
    if (settings.saveNameFromEntry) {
        line += " SAVENAME=" + platform::escapeBatchPercent(platform::leftPart(entryName, 8));
    } else if (!settings.saveName.empty()) {
        line += " SAVENAME=" + settings.saveName.str();
    }
    return line;
}

void writeBatch(RunState& state) {
    const BatchEntries entries = admitChosenEntries(state);
    if (!entries.names.empty()) {
        writeEntries(state, entries.names);
        state.batchWritten = true;
    }
    showClosingWindow(state);
    showLeftOutNotice(state, entries.leftOut);
}

}  // namespace korvane
