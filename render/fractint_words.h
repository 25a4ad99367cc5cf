// Fractint's command-line words, as Fractint reads them: `@FILE/ENTRY`
// split at the last "/", `@FILE` a command file of more words, KEY=VALUE in
// any letter case (Fractint lower-cases its arguments).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace render {

struct FractintWords {
    std::string saveName;                   // the value of savename=, or ""
    std::string video;                      // the value of video=, or ""
    std::string parFile;                    // FILE of @FILE/ENTRY
    std::string entry;                      // ENTRY of @FILE/ENTRY
    std::vector<std::string> files;         // every file named: @FILE, map=, filename= ...
    std::vector<std::string> commandFiles;  // the @FILE words without "/"
    bool overwrite = false;
};

// Splits on blanks and tabs; an argument starting with ";" ends the words.
std::vector<std::string> splitWords(const std::string& text);

// Takes the words in order (a later savename= overrides an earlier one).
void readFractintWords(const std::vector<std::string>& words, FractintWords& into);

// The words of a command file's lines: ";" starts a comment, a line ending
// in "\" goes on with the next one's first character that is no blank.
std::vector<std::string> commandFileWords(const std::vector<std::string>& lines);

// The extension Fractint adds to the value of KEY (upper-cased) when it has
// none ("" for a key whose file keeps its name), for the keys whose value
// names a file Fractint reads; nothing for any other key.
std::optional<std::string> fileKeyExtension(const std::string& upperKey);

// True when the name's last part has an extension.
bool hasExtension(const std::string& name);

// The name without its folder (after the last "/", "\" or ":").
std::string withoutFolder(const std::string& name);

// A picture's file name from savename=: the name without its folder, with
// ".GIF" when it has no extension, upper-cased as DOS keeps names.
std::string pictureFileName(const std::string& saveName);

}  // namespace render
