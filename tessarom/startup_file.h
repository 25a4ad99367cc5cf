// The command file that carries a batch file's startup parameters to Fractint
// when they would make a line longer than the 126 characters DOS hands a
// program: DOS cuts the rest mid-word, while Fractint reads the words of a
// file named by "@FILE" (no "/") whole, at that place among its arguments.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tessarom {

// The first line of every command file tessarom writes: a ";" comment for
// Fractint, and the mark by which tessarom knows its own file.
inline constexpr std::string_view kStartupFileMark = "; Fractint startup parameters of ";

// The command file of NAME.BAT: NAME.ARG, or NAME.AR1 to NAME.AR9 when a file
// of the name is there that tessarom did not write (its first line lacks the
// mark); nothing when all ten are such files.
std::optional<std::string> startupFileName(std::string_view baseName);

// Writes the file whole or not at all: the mark line naming the batch file,
// then the startup words, one a line. 0 or the DOS error number.
int writeStartupFile(const std::string& fileName, std::string_view batName,
                     std::string_view startupParms);

}  // namespace tessarom
