// What a name may do inside a batch line, for every program that writes one. The batch files run
// in DOS's COMMAND.COM and in Windows command interpreters, which read a line differently: "<",
// ">" and "|" redirect output or start another program in both; "&" ends the command and "^"
// escapes the next character in cmd.exe, while DOS passes both through and knows no escape, so no
// form of them reaches Fractint unchanged in both. A control character could cut the line or the
// file short, and "%" would be read as a batch parameter.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace platform {

// True when the name holds "<", ">", "|", "&", "^" or a character below code 32.
bool isUnsafeBatchName(std::string_view name);

// True when the text holds a character below code 32 (a line end, a Ctrl-Z ...).
bool hasControlCharacter(std::string_view text);

// A host file name (UTF-8, as the disk and the command line give it) in the code page that the
// interpreters read a batch file in: 437, for DOS and for cmd.exe by default. Nothing when a
// character of it has no form there (or the bytes are no UTF-8): such a name is never written.
std::optional<std::string> batchFormOfHostName(std::string_view hostName);

// The name with every "%" doubled, so that it reaches the program unchanged.
std::string escapeBatchPercent(std::string_view text);

// Fractint compares at most this many characters of an entry name with the name after "@FILE/":
// a longer name there is never found, the same name cut to this length is.
inline constexpr std::size_t kFractintEntryNameLimit = 18;

// The part of an entry name that Fractint can find: its first 18 characters.
std::string_view fractintEntryReference(std::string_view entryName);

// True when the name cannot name an entry for Fractint: it is empty (a header line that begins
// with a blank or "{") or begins with "{" (a separator line such as "{=====}").
bool namesNoEntry(std::string_view entryName);

// The entries of one PAR file that Fractint can reach: of several entries whose names share their
// first 18 characters (in any letter case), only the first.
class ReachableEntries {
  public:
    // True for the first entry with this reference, false for every later one.
    bool firstWithReference(std::string_view entryName);

  private:
    std::unordered_set<std::string> references_;
};

}  // namespace platform
