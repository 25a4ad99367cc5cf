// How the words of a program start become one Windows command line. Windows
// hands a program its command line as one string; the started program's C
// runtime splits it into words again, and cmd.exe (the listing program)
// reads it with rules of its own: "&" starts another command, "|", "<" and
// ">" pipe and redirect, "^" escapes. A word that holds any of these, a
// blank, or nothing at all is put in double quotes, where both readers take
// every character as it is. Kept apart from the process start so that it is
// tested on every system.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// The command line for `words` (the program first), or nothing when a word
// cannot be passed safely: a double quote or a control code inside a word
// would end the quoting for cmd.exe (no Windows file name holds either).
std::optional<std::string> windowsCommandLine(const std::vector<std::string>& words);

}  // namespace platform
