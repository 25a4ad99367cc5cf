// quindola's reading of a PAR file entry and its view on any PAR text (every
// picture entry the shared header reader finds, the first few of them): a
// refusal is 2 or 106 with a one-line reason; a view read has a centre of
// decimal numbers and a magnification above 0 that a long double holds; and
// a frame written from it, with the view in center-mag= form, is read back
// as Fractint reads it as the very commands written, on lines of at most 78
// characters.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_scratch.h"
#include "platform/batch_safety.h"
#include "platform/dos_files.h"
#include "platform/exact_decimal.h"
#include "platform/par_entries.h"
#include "platform/program_exit.h"
#include "quindola/entry_commands.h"
#include "quindola/entry_view.h"
#include "quindola/par_lines.h"

namespace {

constexpr std::size_t kEntriesTried = 4;

std::vector<std::string> pictureNames() {
    std::vector<std::string> names;
    platform::DosTextReader file;
    FUZZ_CHECK(file.open("FUZZ.PAR") == 0);
    platform::ParEntryReader reader(file);
    while (names.size() < kEntriesTried) {
        std::optional<platform::ParEntry> entry = reader.next();
        if (!entry)
            break;
        if (entry->kind == platform::EntryKind::picture &&
            entry->noLine == platform::NoLineReason::none)
            names.push_back(entry->reference);
    }
    file.close();
    return names;
}

bool isRefusal(const platform::RunTimeError& error) {
    return (error.number == 2 || error.number == 106) && !error.what.empty() &&
           !platform::hasControlCharacter(error.what);
}

void checkEntry(const std::string& name) {
    quindola::EntryCommands entry;
    quindola::EntryView view;
    try {
        entry = quindola::readEntryCommands("FUZZ.PAR", name);
        view = quindola::readEntryView(entry);
    } catch (const platform::RunTimeError& refusal) {
        FUZZ_CHECK(isRefusal(refusal));
        return;
    }
    FUZZ_CHECK(platform::parseExactDecimal(view.centreX).has_value());
    FUZZ_CHECK(platform::parseExactDecimal(view.centreY).has_value());
    FUZZ_CHECK(std::isfinite(view.magnification) && view.magnification > 0);

    const std::vector<std::string> commands = quindola::commandsWithView(
        entry, view, quindola::centerMagCommand(view, view.magnificationText));
    std::string frames;
    for (const std::string& line : quindola::parEntryLines("FRAME1", commands)) {
        FUZZ_CHECK(line.size() <= quindola::kParLineWidth);
        frames += line + "\r\n";
    }
    fuzz::writeScratchFile("FRAMES.PAR", frames);
    FUZZ_CHECK(quindola::readEntryCommands("FRAMES.PAR", "FRAME1").commands == commands);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    fuzz::writeParFile(data, size);
    for (const std::string& name : pictureNames())
        checkEntry(name);
    return 0;
}
