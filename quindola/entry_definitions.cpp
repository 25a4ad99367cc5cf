#include "quindola/entry_definitions.h"

#include <optional>

#include "platform/dos_files.h"
#include "platform/letter_case.h"
#include "platform/par_entries.h"
#include "platform/program_exit.h"
#include "quindola/refusal.h"

namespace quindola {
namespace {

// More than any formula holds: a bound on what a run keeps of one.
constexpr std::size_t kDefinitionTextLimit = 1 << 20;

[[noreturn]] void fileError(int error, const std::string& what) {
    throw platform::RunTimeError{error, what};
}

// "frm:NAME" of the formula Fractint draws the entry with, when it looks for
// it in the entry's PAR file. A later formulaname= replaces an earlier one;
// one longer than Fractint's 18 characters is refused by Fractint and an
// empty one makes it look for none.
std::optional<std::string> wantedDefinition(const EntryCommands& entry, const EntryView& view) {
    if (view.type.name != "formula")
        return std::nullopt;
    std::optional<std::string> formula;
    for (const std::string& text : entry.commands) {
        const Command command = splitCommand(text);
        if (!command.hasValue)
            continue;
        if (command.name == "PARMFILE")
            return std::nullopt;
        if (command.name == "FORMULANAME" &&
            command.value.size() <= platform::kFractintEntryNameLimit)
            formula = command.value;
    }
    if (!formula || formula->empty())
        return std::nullopt;
    return "frm:" + *formula;
}

// The first definition Fractint finds by that name: its header.
std::optional<platform::ParEntry> findDefinition(const std::string& fileName,
                                                 const std::string& wanted) {
    platform::DosTextReader file;
    if (int error = file.open(fileName))
        fileError(error, "cannot open " + shownFileName(fileName));
    platform::ParEntryReader reader(file);
    std::optional<platform::ParEntry> found;
    const std::string upperWanted = platform::upperCase(wanted);
    while ((found = reader.next())) {
        if (found->kind == platform::EntryKind::definition &&
            platform::upperCase(platform::fractintDefinitionReference(found->name)) == upperWanted)
            break;
    }
    if (int error = file.close())
        fileError(error, "cannot read " + shownFileName(fileName));
    return found;
}

// The definition's text from its name on, to the first "}" after its "{"
// that no ";" comment hides, where Fractint's reading of it ends. Nothing
// when Fractint sees no definition there: when another "{" comes first
// (Fractint then reads on from that line for other entries) or the file ends
// before the "}" (its search ends there too). The text copied thus opens no
// entry of its own ahead of the frames.
std::vector<std::string> definitionText(const std::string& fileName,
                                        const platform::ParEntry& header) {
    platform::DosTextReader file;
    if (int error = file.open(fileName))
        fileError(error, "cannot open " + shownFileName(fileName));
    std::string line;
    for (long number = 1; number < header.lineNumber; ++number)
        file.readLine(line, 0);
    std::vector<std::string> lines;
    std::size_t total = 0;
    bool closed = false, opened = false;
    file.readLine(line, kDefinitionTextLimit + 1);
    line.erase(0, header.namePosition);
    std::size_t at = line.find('{', header.name.size()) + 1;
    for (;;) {
        for (; at < line.size() && line[at] != ';' && !closed && !opened; ++at) {
            closed = line[at] == '}';
            opened = line[at] == '{';
        }
        if (closed)
            line.resize(at);
        // Past the bound the scan goes on for the "}" without keeping lines.
        total += line.size();
        if (total <= kDefinitionTextLimit)
            lines.push_back(line);
        if (closed || opened || !file.readLine(line, kDefinitionTextLimit + 1))
            break;
        at = 0;
    }
    if (int error = file.close())
        fileError(error, "cannot read " + shownFileName(fileName));
    if (closed && total > kDefinitionTextLimit) {
        refuse("the definition " + shownParName(header.name) + " of " + shownFileName(fileName) +
               " is longer than a megabyte");
    }
    if (!closed)
        lines.clear();
    return lines;
}

}  // namespace

std::vector<std::string> ownDefinitionLines(const EntryCommands& entry, const EntryView& view) {
    const std::optional<std::string> wanted = wantedDefinition(entry, view);
    if (!wanted)
        return {};
    const std::optional<platform::ParEntry> header = findDefinition(entry.fileName, *wanted);
    if (!header)
        return {};
    return definitionText(entry.fileName, *header);
}

}  // namespace quindola
