// The entries of a PAR file as Fractint itself finds them when a batch line
// asks for "@FILE/NAME": the one reading of entry headers behind every program
// that writes such lines, so that a line is written exactly for an entry that
// Fractint reaches by the name written.
//
// Fractint's reading: leading blanks and tabs are skipped; a line that then
// starts with ";" is a comment; the name runs up to the first blank, tab, "(",
// ";", "[", "{" or the line's end, and the rest of the line up to its "{" is
// passed over (a line without "{" opens nothing), except that a ";" there
// starts a comment to the line's end, so that the line opens nothing either
// ("semi;colon {", "Name ; note {"; "Name { ; note" opens Name). The body runs to the next
// "}" (on the header line itself or later); a second "{" on the header line
// makes the line no entry, and an entry whose "}" never comes ends the scan.
// Fractint compares the first 18 characters of a name, in any letter case,
// with the name after "@FILE/" (split at the last "/"); the first entry that
// matches wins. Entries named frm:..., ifs:..., lsys:... or par:... are
// definitions and an entry named "comment" is a comment block: neither is a
// picture.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/dos_files.h"

namespace platform {

// Fractint compares at most this many characters of an entry name with the
// name after "@FILE/": a longer name there is never found.
inline constexpr std::size_t kFractintEntryNameLimit = 18;

// The reader keeps this many characters of a line and skips the rest.
inline constexpr std::size_t kParEntryLineLength = 255;

enum class EntryKind {
    picture,
    definition,    // frm:, ifs:, lsys: or par:
    commentBlock,  // an entry named "comment"
};

// Why Fractint cannot be sent to a picture entry by a batch line.
enum class NoLineReason {
    none,             // the entry gets its line
    emptyName,        // the header line begins with "{"
    sameName,         // an earlier entry has the same name
    sharesReference,  // an earlier entry has other characters past the 18 Fractint compares
    holdsSlash,       // Fractint splits "@FILE/NAME" at the name's "/"
};

struct ParEntry {
    std::string headerLine;        // the header line as read
    long lineNumber = 0;           // of the header line, counted from 1
    std::size_t namePosition = 0;  // where the name begins in the header line
    std::string name;              // the name as Fractint reads it, letter case kept
    // What a batch line writes after "@FILE/": the name's first 18
    // characters, letter case kept.
    std::string reference;
    EntryKind kind = EntryKind::picture;
    NoLineReason noLine = NoLineReason::none;  // pictures only
};

// The reference of an entry name: the characters Fractint compares.
std::string_view fractintEntryReference(std::string_view entryName);

// The characters Fractint compares of a definition's name when it looks for
// one (a formula as "frm:NAME"): the prefix and 18 more.
std::string_view fractintDefinitionReference(std::string_view definitionName);

// The reason as the programs report it, after "left out: ".
std::string_view noLineReasonText(NoLineReason reason);

// Reads the entries of an open PAR file in file order, one at a time. Every
// picture Fractint sees owns its reference from there on, whether a line is
// written for it or not: an entry that a program leaves out for a reason of
// its own still keeps later entries of the same reference from a line.
class ParEntryReader {
  public:
    explicit ParEntryReader(DosTextReader& file) : file_(file) {}

    // The next entry Fractint sees; nothing at the end of the scan.
    std::optional<ParEntry> next();

  private:
    bool readNextLine();
    std::optional<ParEntry> headerAt(std::size_t& position);
    void judge(ParEntry& entry);

    DosTextReader& file_;
    std::string line_;
    std::size_t position_ = 0;  // where the scan goes on in line_
    long lineNumber_ = 0;
    bool ended_ = false;
    // Per upper-cased reference of a picture seen: a hash of its whole
    // upper-cased name, which tells an exact duplicate from a name that shares
    // only the reference (no more is kept per entry).
    std::unordered_map<std::string, std::size_t> owners_;
};

}  // namespace platform
