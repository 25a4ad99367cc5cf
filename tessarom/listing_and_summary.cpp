/*
 * Closes a run with two reports: a listing of the batch files and sentences made from the counts
 * in RunState. The listing is left to the interpreter named by COMSPEC if its file name is a known
 * one; otherwise the folder is searched and the rows are formatted here. Both reports only read
 * the state, so they must run after the writing phase has finished counting.
 */
#include "tessarom/listing_and_summary.h"

#include "platform/batch_safety.h"

#include <cstdio>
#include <string>

#include "platform/dos_search.h"
#include "platform/environment.h"
#include "platform/file_info.h"
#include "platform/letter_case.h"
#include "platform/process.h"
#include "tessarom/par_file_list.h"

namespace tessarom {
namespace {

// 1234567 gives "1,234,567", as DIR writes sizes.
std::string withThousands(std::uint64_t value) {
    std::string digits = std::to_string(value);
    // Commas go in from the right, so an insertion never shifts a position still to come: 1234567
    // has 7 digits, gets its first comma at 4 and the next at 1. The index is signed because it
    // has to fall to zero or below to end the loop; up to three digits get no comma.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), ",");
    }
    return digits;
}

// Text that already fills the column is returned whole, not cut. The test also keeps the unsigned
// subtraction from wrapping round.
std::string padLeft(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string padRight(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// "FRACTALS BAT         1,234 03-15-24  10:42a"
std::string dirLine(const std::string& dosName, const platform::FileInfo& info) {
    platform::DosNameParts parts = platform::splitDosName(dosName);
    // The extension comes with its dot, which a DIR row leaves out. The empty case needs its own
    // branch, since substr(1) on an empty string throws.
    std::string extension = parts.extension.empty() ? "" : parts.extension.substr(1);
    std::string size = info.isDirectory ? "<DIR>" : withThousands(info.size);
    const std::tm& t = info.modified;
    // Hours 0 and 12 both show as 12, and the letter after the minutes tells them apart: 0:05
    // gives 12:05a, 13:05 gives 1:05p.
    int hour = t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12;
    char stamp[32];
    // tm_mon counts from 0 and tm_year from 1900, hence the + 1 and the remainder: a tm_year of
    // 124 is printed as 24.
    std::snprintf(stamp, sizeof stamp, "%02d-%02d-%02d  %2d:%02d%c", t.tm_mon + 1, t.tm_mday,
                  t.tm_year % 100, hour, t.tm_min, t.tm_hour < 12 ? 'a' : 'p');
    return padRight(parts.name, 8) + " " + padRight(extension, 3) + " " + padLeft(size, 13) + " " +
           stamp;
}

// A summary line for a count: its own text for one, the number and the text
// for many after it for more, nothing for none.
struct CountLine {
    std::int32_t count;
    // Both texts are views and own nothing, so whatever they point to must outlive the record.
    // That is why writeSummary keeps its composed sentences in named strings.
    std::string_view one;
    std::string_view many;  // follows the number
};

void writeCount(platform::LineConsole& console, const CountLine& line) {
    if (line.count == 1) {
        console.writeLine(line.one);
    } else if (line.count > 1) {
        console.writeLine(std::to_string(line.count) + std::string(line.many));
    }
}

}  // namespace

// Only the part after the last slash or backslash is compared, or the whole path if it has
// neither. C:\DOS\command.com is reduced to COMMAND.COM and matches; CMD.BAT does not, since the
// entire name must be equal.
bool isDosCommandInterpreter(std::string_view path) {
    const std::size_t nameStart = path.find_last_of("\\/");
    const std::string name =
        platform::upperCase(path.substr(nameStart == std::string_view::npos ? 0 : nameStart + 1));
    for (std::string_view known : {"COMMAND", "CMD", "4DOS", "4NT", "NDOS", "TCC"}) {
        const std::string base(known);
        if (name == base || name == base + ".COM" || name == base + ".EXE")
            return true;
    }
    return false;
}

std::string listingArgument(const RunState& state) {
    // The leading "@" was taken off when the pattern was read, so parSpec is a plain file name
    // here.
    if (state.indirect)
        return state.parSpec.str();
    return platform::splitDosName(state.parSpec.view()).name + ".BAT";
}

void listLikeDir(platform::LineConsole& console, const std::string& argument) {
    console.writeLine();
    console.writeLine(" Directory of " + platform::currentDirectory());
    console.writeLine();
    // Rows and files are counted apart because folders get a row but add nothing to the file
    // total. If only folders match, the total line still appears, with 0 files.
    int entries = 0;
    int files = 0;
    std::uint64_t bytes = 0;
    platform::DosDirectorySearch search;
    for (bool found = search.findFirst(argument, platform::attribute::kAny); found;
         found = search.findNext()) {
        // A match whose details cannot be read gets no row and is left out of both counts, so it
        // can also lead to "File not found".
        auto info = platform::fileInfo(search.current().hostPath);
        if (!info)
            continue;
        console.writeLine(dirLine(search.current().name, *info));
        ++entries;
        if (!info->isDirectory) {
            ++files;
            bytes += info->size;
        }
    }
    if (entries == 0) {
        console.writeLine("File not found");
        return;
    }
    console.writeLine(padLeft(std::to_string(files), 9) + " file(s) " +
                      padLeft(withThousands(bytes), 14) + " bytes");
}

void listBatchFiles(const RunState& state, platform::LineConsole& console) {
    const std::string argument = listingArgument(state);
    auto interpreter = platform::environmentVariable("COMSPEC");
    // Only a DOS or Windows command interpreter knows "/c DIR"; anything else
    // there (a Unix shell, say) would take "/c" for a file to run.
    if (!interpreter || !isDosCommandInterpreter(*interpreter)) {
        listLikeDir(console, argument);
        return;
    }
    // The interpreter writes to the screen itself: everything of ours goes first.
    console.commitEndedRows();
    // DIR is a command inside the interpreter, not a program of its own, so it can only be reached
    // through "/c".
    platform::runProgram(*interpreter, {"/c", "DIR", argument});
}

void writeSummary(const RunState& state, platform::LineConsole& console) {
    const auto number = [](std::int32_t value) { return std::to_string(value); };
    console.writeLine();
    const bool nothingFailed = state.failedBatCount == 0;
    // With nothing written and nothing failed, the summary ends early with the message that all
    // batch files existed. A single failure leads on to the general report, so that it gets
    // mentioned.
    if (state.batCount <= 0 && nothingFailed) {
        console.writeLine(number(state.parCount) + " PAR files found");
        console.writeLine("All batch files existed");
        console.writeLine("Overwrite was not enabled: No batch files were generated");
        return;
    }
    if (state.parCount == 1 && state.batCount > 0) {
        console.writeLine("Batch file " + state.batFileName.str() + " generated.");
    } else {
        std::string line = number(state.parCount) + " PAR files found, ";
        // PAR files whose batch file could not be written did not exist before either.
        if (!state.overwrite) {
            // The number that existed is what remains of the total: 10 PAR files with 6 batch
            // files written and 1 failed leave 3.
            line += number(state.parCount - state.batCount - state.failedBatCount) +
                    " batch files existed, ";
        }
        line += number(state.batCount) + " batch files generated.";
        console.writeLine(line);
    }
    writeCount(console, {state.failedBatCount, "One batch file could not be written.",
                         " batch files could not be written."});
    for (const std::string& renamed : state.renamedBatches)
        console.writeLine(renamed);
    // A line DOS cuts may make no picture: only lines that run whole count.
    console.writeLine("Running the new batch(es) will produce " +
                      number(state.entryTotal - state.remCount - state.longLineCount) +
                      " new GIF files.");
    const std::string unsafeCharacters = platform::unsafeCharacterList(", ");
    const std::string unsafeOne =
        "One entry was left out: its name holds " + unsafeCharacters + " or a control character.";
    const std::string unsafeMany =
        " entries were left out: their names hold " + unsafeCharacters + " or control characters.";
    // The order of this table is the order on the screen. Each row goes through writeCount, so a
    // count of zero leaves no trace.
    const CountLine whatWasLeft[] = {
        {state.remCount, "One line was commented out because a GIF file exists.",
         " lines were commented out because GIF files exist."},
        {state.unsafeCount, unsafeOne, unsafeMany},
        {state.unreachableCount, "One entry was left out: Fractint cannot reach it by its name.",
         " entries were left out: Fractint cannot reach them by their names."},
        {state.noEntryCount, "One header line names no entry and got no FRACTINT line.",
         " header lines name no entry and got no FRACTINT line."},
        {state.longLineCount, "One line is too long for DOS: DOS cuts it at 126 characters.",
         " lines are too long for DOS: DOS cuts them at 126 characters."},
    };
    for (const CountLine& line : whatWasLeft)
        writeCount(console, line);
    // NEWPARS.BAT is mentioned only if more than one batch file was written; a single one can be
    // run directly.
    if (state.batCount > 1) {
        console.writeLine();
        if (state.newParsFailed) {
            console.writeLine("NEWPARS.BAT could not be written.");
        } else {
            console.writeLine("Run NEWPARS.BAT to execute all new batch files at once.");
            // The batch files then hold "%1" in place of a mode, so the user has to be told to
            // supply one.
            if (state.videoFromParameter()) {
                console.writeLine(
                    "Enter a videomode (e.g. SF7) as a command line parameter for NEWPARS.BAT.");
            }
        }
    }
}

}  // namespace tessarom
