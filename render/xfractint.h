// Fractint's Unix port, xfractint, as the native renderer: it takes
// Fractint's words, but not quite as DOS Fractint does. DOS Fractint
// lower-cases every setting it reads (on the command line, in a command file,
// in a PAR entry), except the values of colors= and comment=; the port
// lower-cases none and knows only lower-case keys. It rejects every video=
// key (it reads no fractint.cfg): the size the key stands for is given as
// viewwindows= instead. Pure: the job's files are changed by native_job.
#pragma once

#include <string>
#include <vector>

namespace render {

// The name the port goes by, for `--renderer` and the program's file name.
inline constexpr const char* kUnixPortName = "xfractint";

// Whether the renderer is the port: named so by `--renderer`, or, with no
// name given, a program whose file name is xfractint.
bool isUnixPort(const std::string& program, const std::string& rendererName);

// One setting as DOS Fractint reads it: lower-cased, except the value of
// colors= and comment= (the key is lower-cased all the same).
std::string dosLowerCase(const std::string& word);

// A line's words (after the program's name) for the port: `@FILE` words as
// written (Fractint takes file names so), the others lower-cased as DOS
// Fractint does, and video=KEY of a standard key made
// viewwindows=1/0.75/yes/WIDTH/HEIGHT, which gives the key's size exactly.
std::vector<std::string> portWords(const std::vector<std::string>& words);

enum class SettingsText {
    commandFile,  // every word a setting
    parFile,      // only the bodies of picture entries are settings
};

// The lines of a command file or a PAR file with their settings lower-cased
// as DOS Fractint reads them. Kept as written: ";" comments, the values of
// colors= and comment= (also where a "\" at a line's end continues one),
// entry headers, the text between entries, and the bodies of definitions
// (frm:, ifs:, lsys:, par:), whose letter case may matter.
std::vector<std::string> lowerCasedSettings(const std::vector<std::string>& lines,
                                            SettingsText kind);

}  // namespace render
