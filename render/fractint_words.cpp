/*
 * Turns command lines and command files into words, and those into the settings and file names
 * they ask for. Text is cut by splitWords, or by commandFileWords where lines must first be
 * joined, and readFractintWords then sorts the words into a FractintWords that the caller owns; it
 * clears nothing, so later calls add to the lists. No file is opened here: names are judged by
 * their text alone.
 */
#include "render/fractint_words.h"

#include "platform/letter_case.h"

namespace render {

namespace {

// The keys whose value names a file Fractint reads, with the extension it
// adds when the value has none.
struct FileKey {
    const char* key;
    const char* extension;
};
constexpr FileKey kFileKeys[] = {
    {"MAP", ".MAP"}, {"FILENAME", ".GIF"}, {"FORMULAFILE", ".FRM"}, {"IFSFILE", ".IFS"},
    {"LFILE", ".L"}, {"PARMFILE", ".PAR"}, {"AUTOKEYNAME", ""},     {"LIGHTNAME", ""},
};

}  // namespace

std::optional<std::string> fileKeyExtension(const std::string& upperKey) {
    for (const auto& fileKey : kFileKeys) {
        // An exact comparison, so a key not yet upper-cased finds nothing. An empty extension
        // still means the key names a file.
        if (upperKey == fileKey.key)
            return fileKey.extension;
    }
    return std::nullopt;
}

bool hasExtension(const std::string& name) {
    auto slash = name.find_last_of("/\\:");
    auto dot = name.rfind('.');
    // A dot in a folder's name does not count: "maps.d/blue" has no extension, "maps/blue.map" has
    // one.
    return dot != std::string::npos && (slash == std::string::npos || dot > slash);
}

std::string withoutFolder(const std::string& name) {
    auto slash = name.find_last_of("/\\:");
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

std::vector<std::string> splitWords(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    // The added blank ends the last word, so nothing is left over after the loop.
    for (char c : text + ' ') {
        if (c == ' ' || c == '\t') {
            if (!word.empty()) {
                // Only a ";" that begins a word ends the list; "a;b" stays one word.
                if (word[0] == ';')
                    break;
                words.push_back(word);
            }
            word.clear();
        } else {
            word += c;
        }
    }
    return words;
}

void readFractintWords(const std::vector<std::string>& words, FractintWords& into) {
    for (const auto& word : words) {
        if (word.size() > 1 && word[0] == '@') {
            std::string rest = word.substr(1);
            // "@pars/a.par/x" gives the file "pars/a.par" and the entry "x".
            auto slash = rest.rfind('/');
            if (slash == std::string::npos) {
                into.files.push_back(rest);
                into.commandFiles.push_back(rest);
            } else {
                into.parFile = rest.substr(0, slash);
                into.entry = rest.substr(slash + 1);
                into.files.push_back(into.parFile);
            }
            continue;
        }
        auto equals = word.find('=');
        if (equals == std::string::npos)
            continue;
        // Only the key changes case; the value is kept as written.
        std::string key = platform::upperCase(word.substr(0, equals));
        std::string value = word.substr(equals + 1);
        if (key == "SAVENAME") {
            into.saveName = value;
        } else if (key == "VIDEO") {
            into.video = value;
        } else if (key == "COLORS" && value.size() > 1 && value[0] == '@') {
            // colors=@FILE reads a colour map; other colors= values are the colours.
            into.files.push_back(hasExtension(value.substr(1)) ? value.substr(1)
                                                               : value.substr(1) + ".MAP");
        } else if (key == "OVERWRITE") {
            into.overwrite = platform::upperCase(value).starts_with("Y");
        } else {
            auto extension = fileKeyExtension(key);
            // map=blue is listed as "blue.MAP"; an empty value names no file.
            if (extension && !value.empty())
                into.files.push_back(hasExtension(value) ? value : value + *extension);
        }
    }
}

std::vector<std::string> commandFileWords(const std::vector<std::string>& lines) {
    std::vector<std::string> words;
    std::string joined;
    for (auto line : lines) {
        auto comment = line.find(';');
        // Cut before the look for "\", so that one inside a comment does not join lines.
        if (comment != std::string::npos)
            line.erase(comment);
        // Blanks behind a "\" would otherwise hide it.
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        // "map=bl\" followed by "  ue" gives "map=blue". A line of blanks becomes empty, as erase
        // then runs to its end.
        if (!joined.empty())
            line.erase(0, line.find_first_not_of(" \t"));  // as Fractint goes on after a "\"
        if (!line.empty() && line.back() == '\\') {
            line.pop_back();
            joined += line;
            continue;
        }
        joined += line;
        for (auto& word : splitWords(joined))
            words.push_back(word);
        joined.clear();
    }
    // Holds text only when the last line ended in "\".
    for (auto& word : splitWords(joined))
        words.push_back(word);
    return words;
}

std::string pictureFileName(const std::string& saveName) {
    std::string name = withoutFolder(saveName);
    // "pics/a0351" becomes "A0351.GIF".
    if (!hasExtension(name))
        name += ".GIF";
    return platform::upperCase(name);
}

}  // namespace render
