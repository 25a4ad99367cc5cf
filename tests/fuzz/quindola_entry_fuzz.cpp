// quindola's reading of a PAR file entry and its view on any PAR text (every
// picture entry the shared header reader finds, the first few of them): a
// refusal is 2 or 106 with a one-line reason; a view read has a centre of
// decimal numbers and a magnification above 0 that a long double holds; and
// a frame written from it, with the view in center-mag= form, after the
// entry's own definitions, is read back as Fractint reads it as the very
// commands written, on lines of at most 78 characters, and the definitions
// copied are the ones the frame finds again there.
#include <algorithm>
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
#include "platform/letter_case.h"
#include "platform/par_entries.h"
#include "platform/program_exit.h"
#include "quindola/entry_commands.h"
#include "quindola/entry_definitions.h"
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

// The shared reader ends a body at its first "}", even one in a comment,
// and reads lines of 255 characters, where Fractint takes comments and whole
// lines: past definitions with a brace after a ";" or a longer line it may
// find other entries than Fractint does, so the frame is read back past
// definitions without them.
bool readAlikeBySharedReader(const std::vector<std::string>& definitions) {
    for (const std::string& line : definitions) {
        const std::size_t comment = line.find(';');
        if (line.size() > platform::kParEntryLineLength ||
            (comment != std::string::npos &&
             line.find_first_of("{}", comment) != std::string::npos))
            return false;
    }
    return true;
}

void checkEntry(const std::string& name) {
    quindola::EntryCommands entry;
    quindola::EntryView view;
    std::vector<std::string> definitions;
    try {
        entry = quindola::readEntryCommands("FUZZ.PAR", name);
        view = quindola::readEntryView(entry);
        definitions = quindola::ownDefinitionLines(entry, view);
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
    for (const std::string& line : definitions) {
        FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos);
        frames += line + "\r\n";
    }
    if (!definitions.empty())
        frames += "\r\n";
    for (const std::string& line : quindola::parEntryLines("FRAME1", commands)) {
        FUZZ_CHECK(line.size() <= quindola::kParLineWidth);
        frames += line + "\r\n";
    }
    fuzz::writeScratchFile("FRAMES.PAR", frames);
    if (!definitions.empty()) {
        FUZZ_CHECK(platform::upperCase(definitions.front().substr(0, 4)) == "FRM:");
        FUZZ_CHECK(definitions.back().ends_with('}'));
    }
    if (!readAlikeBySharedReader(definitions))
        return;
    const quindola::EntryCommands frame = quindola::readEntryCommands("FRAMES.PAR", "FRAME1");
    FUZZ_CHECK(frame.commands == commands);
    // A command holding a brace is read on as a command where Fractint's
    // scan of the file sees the frame's entry end or another begin.
    const bool bracesInCommands = std::any_of(commands.begin(), commands.end(), [](auto& c) {
        return c.find_first_of("{}") != std::string::npos;
    });
    if (!bracesInCommands)
        FUZZ_CHECK(quindola::ownDefinitionLines(frame, view) == definitions);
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
