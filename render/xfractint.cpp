#include "render/xfractint.h"

#include <filesystem>
#include <optional>

#include "platform/video_keys.h"

namespace render {

namespace {

char lowerCaseLetter(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lowerCase(std::string text) {
    for (char& c : text)
        c = lowerCaseLetter(c);
    return text;
}

// Fractint keeps the value of these keys as written: colour maps and
// comments are case-sensitive texts. It compares "colors=" whole and only
// the first seven letters of a key against "comment".
bool keepsValueCase(const std::string& lowerKey) {
    return lowerKey == "colors" || lowerKey.starts_with("comment");
}

bool isDefinitionName(const std::string& name) {
    std::string lower = lowerCase(name);
    for (const char* prefix : {"frm:", "ifs:", "lsys:", "par:"}) {
        if (lower.starts_with(prefix))
            return true;
    }
    return lower == "comment";
}

// Where a line opens an entry's body (just past its "{"), if it is a header:
// not a comment line, and its "{" comes before any ";".
std::optional<std::size_t> bodyStart(const std::string& line, bool& definition) {
    std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == ';')
        return std::nullopt;
    std::size_t brace = line.find('{', first);
    std::size_t semicolon = line.find(';', first);
    if (brace == std::string::npos || (semicolon != std::string::npos && semicolon < brace))
        return std::nullopt;
    std::size_t nameEnd = line.find_first_of(" \t(;[{", first);
    definition = isDefinitionName(line.substr(first, nameEnd - first));
    return brace + 1;
}

// Lower-cases the settings of one line from `position` on, as Fractint's
// words: ";" ends them, a "}" ends the body (in a PAR file), a word that
// ends the line with "\" goes on in the next one.
class SettingsLowerCaser {
  public:
    explicit SettingsLowerCaser(SettingsText kind) : kind_(kind) {}

    std::string line(const std::string& text) {
        std::string result = text;
        std::size_t position = 0;
        if (!inBody_) {
            if (kind_ == SettingsText::commandFile) {
                inBody_ = true;
            } else {
                auto start = bodyStart(text, definition_);
                if (!start)
                    return result;
                inBody_ = true;
                position = *start;
            }
        }
        if (definition_) {
            // Its own text to its "}", as written.
            if (text.find('}', position) != std::string::npos)
                inBody_ = definition_ = false;
            return result;
        }
        if (continuing_) {
            // Fractint goes on with the word after the next line's blanks.
            position = result.find_first_not_of(" \t", position);
            if (position == std::string::npos)
                position = result.size();
        }
        bool wordGoesOn = false;
        while (position < result.size()) {
            char c = result[position];
            if (c == ' ' || c == '\t') {
                continuing_ = false;
                ++position;
                continue;
            }
            if (!continuing_ && c == ';')
                break;  // a comment to the line's end
            if (!continuing_ && c == '}' && kind_ == SettingsText::parFile) {
                inBody_ = false;
                break;
            }
            std::size_t end = result.find_first_of(" \t", position);
            if (end == std::string::npos)
                end = result.size();
            lowerWord(result, position, end);
            wordGoesOn = end == result.size() && result[end - 1] == '\\';
            position = end;
        }
        continuing_ = wordGoesOn;
        return result;
    }

  private:
    void lowerWord(std::string& text, std::size_t begin, std::size_t end) {
        if (continuing_) {
            if (!keepValue_)
                lowerRange(text, begin, end);
            continuing_ = false;
            return;
        }
        std::size_t equals = text.find('=', begin);
        keepValue_ = equals < end && keepsValueCase(lowerCase(text.substr(begin, equals - begin)));
        lowerRange(text, begin, keepValue_ ? equals : end);
    }

    static void lowerRange(std::string& text, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i)
            text[i] = lowerCaseLetter(text[i]);
    }

    SettingsText kind_;
    bool inBody_ = false;
    bool definition_ = false;
    bool continuing_ = false;  // the line before ended in a word with "\"
    bool keepValue_ = false;   // of the word that goes on
};

}  // namespace

bool isUnixPort(const std::string& program, const std::string& rendererName) {
    if (!rendererName.empty())
        return rendererName == kUnixPortName;
    return std::filesystem::path(program).filename() == kUnixPortName;
}

std::string dosLowerCase(const std::string& word) {
    std::size_t equals = word.find('=');
    if (equals != std::string::npos && keepsValueCase(lowerCase(word.substr(0, equals))))
        return lowerCase(word.substr(0, equals)) + word.substr(equals);
    return lowerCase(word);
}

std::vector<std::string> portWords(const std::vector<std::string>& words) {
    std::vector<std::string> port;
    for (const auto& word : words) {
        if (word.starts_with("@")) {
            port.push_back(word);
            continue;
        }
        std::string lower = dosLowerCase(word);
        if (lower.starts_with("video=")) {
            if (auto size = platform::standardVideoSize(lower.substr(6))) {
                port.push_back("viewwindows=1/0.75/yes/" + std::to_string(size->width) + "/" +
                               std::to_string(size->height));
                continue;
            }
        }
        port.push_back(lower);
    }
    return port;
}

std::vector<std::string> lowerCasedSettings(const std::vector<std::string>& lines,
                                            SettingsText kind) {
    SettingsLowerCaser lowerCaser(kind);
    std::vector<std::string> result;
    result.reserve(lines.size());
    for (const auto& line : lines)
        result.push_back(lowerCaser.line(line));
    return result;
}

}  // namespace render
