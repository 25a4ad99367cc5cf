// The commands of a PAR file entry, read as Fractint reads them after
// "@FILE/ENTRY": the entry found by the shared header reader
// (platform/par_entries.h), then its body from the header's "{" on, split
// into commands at blanks and control characters, a ";" starting a comment
// to the line's end, a "\" that ends a line joining the next line's text
// (its leading blanks skipped) to the command, up to a command that is "}"
// alone or the file's end.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quindola {

// Fractint reads a command of an entry into 10000 bytes.
inline constexpr std::size_t kFractintCommandLength = 9999;

struct EntryCommands {
    std::string fileName;   // as named on the command line
    std::string entryName;  // as the file writes it
    std::vector<std::string> commands;
};

// A command of an entry as Fractint takes it apart: the name before its
// "=" (or ":="), upper-cased, and the value after it.
struct Command {
    std::string name;   // upper-cased, ":=" read as "="
    std::string value;  // "" when there is no "="
    bool hasValue = false;
};

Command splitCommand(const std::string& command);

// Splits "FILE/ENTRY" (the word after "@") at its last "/"; throws
// RunTimeError 106 when either part is empty.
std::pair<std::string, std::string> splitEntryReference(std::string_view reference);

// Reads the entry that Fractint finds for `entryName` in the PAR file.
// Throws RunTimeError with the DOS error when the file cannot be read, 2
// (file not found) when no entry of that name is in it or it is no picture
// entry, and 106 when a command is longer than Fractint takes.
EntryCommands readEntryCommands(const std::string& fileName, const std::string& entryName);

}  // namespace quindola
