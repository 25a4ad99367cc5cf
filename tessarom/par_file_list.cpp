/*
 * Turns a pattern or an indirect file into the list of PAR base names in RunState, each padded to
 * a fixed width and marked if its batch file exists. Names from either source pass through
 * addEntry, which alone keeps the limit, the mark and the counts. An interactive run builds the
 * list twice, first for *.PAR to show what there is and then for the typed answer, so each build
 * begins by clearing the earlier one. Input that cannot be used ends the run by an exception.
 */
#include "tessarom/par_file_list.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "platform/dos_names.h"
#include "platform/dos_search.h"
#include "platform/letter_case.h"
#include "platform/program_exit.h"
#include "platform/text.h"
#include "tessarom/prompts.h"
#include "tessarom/stop_status.h"
#include "tessarom/text_rules.h"

namespace tessarom {
namespace {

constexpr std::string_view kBatchMark = " \xFB";
constexpr std::string_view kParQuestion = "PAR file name (or wildcard)       : ";
constexpr int kEntriesPerLine = 5;

[[noreturn]] void stop() {
    throw platform::ProgramExit{kStopStatus};
}

[[noreturn]] void stopAfterSeparator(platform::LineConsole& console, const std::string& line) {
    console.separatorLine();
    console.reportLine(line);
    stop();
}

// Adds one entry for a PAR file's base name; false when the list is full.
bool addEntry(RunState& state, std::string_view namePart) {
    // The limit applies in the order names are found, before sorting, so the entries kept are the
    // first found and not the first by name.
    if (state.parCount >= kMaxParFiles) {
        state.parListCut = true;
        return false;
    }
    std::string entry(namePart);
    // The batch file is looked up before the mark and the padding are added, while the entry is
    // still the bare name.
    if (platform::dosEntryExists(entry + ".BAT")) {
        entry += kBatchMark;
        ++state.existCount;
    }
    // A DOS name of eight characters with the two-character mark takes 10 of the 16 places; the
    // blanks left over separate the columns on the screen.
    entry.resize(kParEntryWidth, ' ');
    state.parList[static_cast<std::size_t>(state.parCount)] = entry;
    ++state.parCount;
    return true;
}

// Every file found for one name (wildcards allowed); false when none matched.
template <typename Visit>
bool forEachMatch(std::string_view pattern, Visit visit) {
    // The result says whether anything matched, not whether every match was visited: a visitor
    // that returns false ends the search early, and the result is still true.
    platform::DosDirectorySearch search;
    if (!search.findFirst(pattern, platform::attribute::kAny))
        return false;
    do {
        if (!visit(search.current().name))
            break;
    } while (search.findNext());
    return true;
}

std::string baseNameOf(std::string_view foundName) {
    return platform::splitDosName(foundName).name;
}

void readIndirectFile(RunState& state, platform::LineConsole& console, std::string_view spec) {
    platform::DosTextReader reader;
    // The file is opened by the name stored in the state; `spec` serves only for the messages.
    if (reader.open(state.indirectName.view()) != 0) {
        stopAfterSeparator(console, "Can't open indirect file " + std::string(spec) + ".");
    }
    std::string line;
    while (reader.readLine(line)) {
        std::string name = trimText(line);
        if (name.empty())
            continue;
        // Only the first word of a line counts, so "KOCH.PAR blue" gives KOCH.PAR. Without a
        // blank, find returns npos and the whole line is kept.
        name = name.substr(0, name.find(' '));
        platform::DosNameParts parts = platform::splitDosName(name);
        // Only files of the current folder, and only names the folder search finds.
        if (!parts.directory.empty())
            continue;
        if (parts.extension.empty())
            name += ".PAR";
        if (platform::hasWildcards(parts.name) || platform::hasWildcards(parts.extension)) {
            // A wildcard line stands for every file it matches.
            forEachMatch(
                name, [&](const std::string& found) { return addEntry(state, baseNameOf(found)); });
        } else if (forEachMatch(name, [](const std::string&) { return false; })) {
            // The search above is a mere test for existence, as its visitor stops at the first
            // match. The name entered is the one written in the line.
            addEntry(state, parts.name);
        }
    }
    reader.close();
    // Lines that name nothing usable are passed over without a message; the run stops only if no
    // line at all gave an entry.
    if (state.parCount == 0) {
        stopAfterSeparator(console,
                           std::string(spec) + ": no valid PAR filenames found in indirect file!");
    }
}

void searchWildcards(RunState& state, platform::LineConsole& console, std::string_view spec) {
    bool found = forEachMatch(
        spec, [&](const std::string& name) { return addEntry(state, baseNameOf(name)); });
    if (!found) {
        stopAfterSeparator(console,
                           std::string(spec) + ": no files found in the current directory !");
    }
}

void sortAndShow(RunState& state, platform::LineConsole& console, std::string_view spec) {
    console.write("sorting ...");
    auto count = static_cast<std::size_t>(state.parCount);
    std::vector<std::string> entries;
    entries.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        entries.push_back(state.parList[i].str());
    // Byte order, as DOS compares: the blank sorts first, the check mark last.
    std::sort(entries.begin(), entries.end());
    for (std::size_t i = 0; i < count; ++i)
        state.parList[i] = entries[i];
    console.eraseLine();

    console.separatorLine();
    console.writeLine(std::string(spec) +
                      " files in current directory (\xFB when batchfile exists) :");
    console.writeLine();
    for (std::size_t i = 0; i < count; ++i)
        console.write(state.parList[i].view());
    // No line end is written between rows, since five entries of 16 characters make 80 columns.
    // Only a part-filled last row has to be ended: 12 entries leave 2 over.
    if (state.parCount % kEntriesPerLine != 0)
        console.writeLine();
    console.separatorLine();
}

}  // namespace

void buildAndShowParList(RunState& state, platform::LineConsole& console, std::string_view spec,
                         bool showAlways) {
    // Without this, a second list shorter than the first would leave old names behind its end.
    for (auto& entry : state.parList)
        entry = std::string(kParEntryWidth, ' ');
    state.parCount = 0;
    state.existCount = 0;
    state.parListCut = false;

    if (state.indirect) {
        readIndirectFile(state, console, spec);
    } else {
        searchWildcards(state, console, spec);
    }

    // A plain *.PAR with `showAlways` off is neither sorted nor shown, and stays in the order of
    // the search. In an interactive run the same list has already been on the screen.
    if (state.parCount > 0 && (showAlways || spec != "*.PAR"))
        sortAndShow(state, console, spec);
    if (state.parListCut) {
        console.writeLine("More than 1000 PAR files found: only the first 1000 are batched.");
    }

    // Equal counts mean that every listed file has its batch file. They cannot both be zero here,
    // because an empty result has already ended the run.
    if (state.parCount == state.existCount && state.overwriteGiven && !state.overwrite) {
        console.reportLine("All batch files exist. Use -o+ option to enable overwrite.");
        stop();
    }
}

void getParFilePattern(RunState& state, platform::LineConsole& console) {
    const bool interactive = state.interactive();
    std::string spec;
    if (interactive) {
        buildAndShowParList(state, console, "*.PAR", true);
        if (state.overwriteGiven) {
            console.writeLine(state.overwrite ? "Existing batchfiles will be overwritten."
                                              : "Existing batchfiles will NOT be overwritten.");
        }
        console.write(kParQuestion);
        spec = readAnswer(console);
    } else {
        // The option words come first, so their count is also the index of the word after them:
        // with one option word the pattern is at index 1.
        spec = state.words[static_cast<std::size_t>(state.optionCount)];
    }

    // Capitals are needed before the comparisons with ".PAR" here and "*.PAR" in
    // buildAndShowParList, which are exact.
    spec = trimText(platform::upperCase(spec));
    if (!spec.empty() && spec[0] == '@') {
        state.indirect = true;
        spec.erase(0, 1);
    }
    state.parSpec = spec;
    platform::DosNameParts parts = platform::splitDosName(state.parSpec.view());
    if (!parts.directory.empty()) {
        console.reportLine("PAR files in the current directory, please.");
        stop();
    }
    // An empty answer to the question is a way to leave, so it ends the run without a message; on
    // the command line it is reported as an error.
    if (parts.name.empty()) {
        if (!interactive)
            console.reportLine("Invalid filename.");
        stop();
    }
    if (state.indirect) {
        state.indirectName = parts.name + parts.extension;
    } else {
        // A missing extension or one with "*" is taken as .PAR, so M*, M*.* and M*.P* all become
        // M*.PAR. One with only "?", such as .P?R, is refused below.
        if (parts.extension.empty() || parts.extension.find('*') != std::string::npos) {
            parts.extension = ".PAR";
            state.parSpec = parts.name + ".PAR";
        }
        if (parts.extension != ".PAR") {
            console.reportLine("Filename extension must be '.PAR'.");
            stop();
        }
    }

    if (interactive) {
        // The typed line is replaced by the pattern as it was understood: "m*" is shown as M*.PAR.
        console.eraseLineAbove();
        console.write(std::string(kParQuestion) + state.parSpec.str());
        if (state.indirect)
            console.write(" (indirect file) ");
        console.writeLine();
    }
    buildAndShowParList(state, console, state.parSpec.view(), false);
}

}  // namespace tessarom
