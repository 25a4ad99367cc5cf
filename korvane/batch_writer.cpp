#include "korvane/batch_writer.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "korvane/append_file.h"
#include "korvane/file_names.h"
#include "korvane/palette.h"
#include "korvane/run_end.h"
#include "korvane/screen_toolkit.h"
#include "korvane/text_helpers.h"
#include "platform/batch_safety.h"
#include "platform/dos_files.h"
#include "platform/fractint_settings.h"
#include "platform/par_entries.h"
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

std::string countOfEntries(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " entry" : " entries");
}

struct LeftOut {
    std::vector<std::string> unsafe;  // names a command interpreter would act on
    std::size_t parNameNotInCodePage =
        0;  // every entry, when the PAR file's name has no CP437 form
};

// True when the written lines carry no video mode and Fractint finds none in
// its own section of SSTOOLS.INI either.
bool linesLackVideoMode(const RunState& state) {
    return !state.settings.videoGiven &&
           !platform::fractintSectionGivesVideoMode(std::string(kSettingsFile));
}

// A window above the closing one that says which entries did not get into the
// batch and why, and that the lines give no video mode; it stays on the
// screen with the closing window.
void showLeftOutNotice(const RunState& state, const LeftOut& leftOut, bool noVideoMode) {
    std::vector<std::string> lines;
    if (!leftOut.unsafe.empty()) {
        lines.push_back(countOfEntries(leftOut.unsafe.size()) + " left out: " +
                        platform::unsafeCharacterList(" ") + " or a control code in the name:");
        lines.push_back(joinNames(leftOut.unsafe));
    }
    if (leftOut.parNameNotInCodePage > 0) {
        lines.push_back(countOfEntries(leftOut.parNameNotInCodePage) +
                        " left out: the parameter file's name has a character");
        lines.push_back("that code page 437, which the batch file is read in, lacks");
    }
    const EntriesWithoutLine& noEntry =
        state.withoutLine[static_cast<std::size_t>(platform::NoLineReason::emptyName)];
    for (std::size_t reason = 0; reason < state.withoutLine.size(); ++reason) {
        const EntriesWithoutLine& group = state.withoutLine[reason];
        if (group.count == 0 || &group == &noEntry)
            continue;
        lines.push_back(
            countOfEntries(static_cast<std::size_t>(group.count)) + " left out: " +
            std::string(platform::noLineReasonText(static_cast<platform::NoLineReason>(reason))) +
            ":");
        lines.push_back(joinNames(group.firstNames));
    }
    if (noEntry.count > 0) {
        lines.push_back(std::to_string(noEntry.count) +
                        (noEntry.count == 1 ? " header line names" : " header lines name") +
                        " no entry (\"{\" first): left out");
    }
    if (state.selectionOverflow > 0) {
        lines.push_back("The batch holds " + std::to_string(kSelectionSize) +
                        " entries: " + std::to_string(state.selectionOverflow) + " more left out");
        if (!state.firstLeftOutName.empty())
            lines.push_back("the first of them: " + state.firstLeftOutName.str());
    }
    if (noVideoMode) {
        lines.push_back("No video mode is given: Fractint in batch mode makes no picture without");
        lines.push_back("one: use /VIDEO, or VIDEO= under [KORVANE] or [fractint] in SSTOOLS.INI");
        lines.push_back("(video keys and the picture sizes they give: man 7 fractint-batch-tools)");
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
    std::vector<SelectionEntry> chosen;
    LeftOut leftOut;
};

// Every line names the parameter file: a name that a command interpreter
// would act on leaves every entry out. The scan and the menu offer only
// entries that Fractint reaches by their references.
BatchEntries admitChosenEntries(const RunState& state) {
    const bool unsafeParFile = platform::isUnsafeBatchName(state.parFileName.view());
    const bool parFileNameInCodePage =
        platform::batchFormOfHostName(state.parFileName.view()).has_value();
    BatchEntries entries;
    for (int i = 0; i < std::min<int>(state.selectedCount, kSelectionSize); ++i) {
        const SelectionEntry& entry = state.selectionTable[static_cast<std::size_t>(i)];
        if (unsafeParFile || platform::isUnsafeBatchName(entry.name.view())) {
            entries.leftOut.unsafe.push_back(entry.name.str());
        } else if (!parFileNameInCodePage) {
            ++entries.leftOut.parNameNotInCodePage;
        } else {
            entries.chosen.push_back(entry);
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

// The picture an entry's line resumes: its own picture, when the run resumes
// pictures and that GIF is in the folder.
std::optional<std::string> pictureToResume(const RunSettings& settings,
                                           std::string_view pictureName) {
    if (!settings.resumeIfExist || !pictureFileExists(upperCase(pictureName) + ".GIF", settings))
        return std::nullopt;
    return std::string(pictureName);
}

// The batch lines of one entry: its Fractint line and, when the run adds
// them, the call that records it in the done list. A plain run writes the
// plain line alone.
std::vector<std::string> entryLines(const RunState& state, const SelectionEntry& entry) {
    const RunSettings& settings = state.settings;
    const std::string_view entryName = entry.name.view();
    if (settings.plain)
        return {plainFractintLine(state, entryName)};
    const std::optional<std::string> resume = pictureToResume(settings, entry.pictureName.view());
    std::vector<std::string> lines{
        fractintLine(state, entryName, entry.pictureName.view(), resume)};
    if (settings.addDun)
        lines.push_back(doneCallLine(entryName, entry.pictureName.view(), settings.interpreter));
    return lines;
}

void writeEntries(const RunState& state, const std::vector<SelectionEntry>& chosen) {
    platform::DosTextWriter file;
    openBatchFile(file, state);
    for (const SelectionEntry& entry : chosen) {
        for (const std::string& line : entryLines(state, entry))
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
    // form there gets no line: admitChosenEntries), written like an entry name
    // ("%" doubled, and what the interpreter reads otherwise kept literal).
    const platform::BatchInterpreter interpreter = state.settings.interpreter;
    const std::string parFileName =
        platform::batchFormOfHostName(state.parFileName.view()).value_or(state.parFileName.str());
    return "fractint batch=yes @" + platform::batchLineText(parFileName, interpreter) + "/" +
           platform::batchLineText(platform::fractintEntryReference(entryName), interpreter);
}

std::string doneCallLine(std::string_view entryName, std::string_view pictureName,
                         platform::BatchInterpreter interpreter) {
    // "ERRORLEVEL 1" means 1 or more in DOS and cmd.exe alike: only a picture
    // that Fractint made (level 0) is recorded as done.
    std::string line = std::string(kDoneCallCondition) + "korvane /D " +
                       platform::batchLineText(entryName, interpreter);
    if (pictureName != platform::leftPart(entryName, 8))
        line += " " + platform::batchLineText(pictureName, interpreter);
    return line;
}

std::string fractintLine(const RunState& state, std::string_view entryName,
                         std::string_view pictureName,
                         const std::optional<std::string>& resumeName) {
    const RunSettings& settings = state.settings;
    std::string line;
    if (resumeName) {
        line = "fractint batch=yes";
        line +=
            " OVERWRITE=YES FILENAME=" + platform::batchLineText(*resumeName, settings.interpreter);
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
        line += " SAVENAME=" + platform::batchLineText(pictureName, settings.interpreter);
    } else if (!settings.saveName.empty()) {
        line += " SAVENAME=" + settings.saveName.str();
    }
    return line;
}

void writeBatch(RunState& state) {
    const BatchEntries entries = admitChosenEntries(state);
    if (!entries.chosen.empty()) {
        writeEntries(state, entries.chosen);
        state.batchWritten = true;
    }
    showClosingWindow(state);
    showLeftOutNotice(state, entries.leftOut, state.batchWritten && linesLackVideoMode(state));
}

}  // namespace korvane
