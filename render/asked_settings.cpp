/*
 * Collects the key=value settings that a Fractint command line asks for, following its "@" words
 * into other files. The line is split into words, and these are taken from left to right. An "@"
 * word is replaced on the spot by the words of its file or PAR entry, read through the caller's
 * line reader. A later setting of the same key therefore overwrites an earlier one, whichever
 * source it came from.
 */
#include "render/asked_settings.h"

#include "platform/letter_case.h"
#include "platform/par_entries.h"
#include "render/fractint_words.h"

namespace render {

namespace {

// Ends the recursion when a file names itself: words at depths 0 to 7 may open a file, while an
// "@" word at depth 8 is not followed.
constexpr int kMostNestedFiles = 8;

std::string lowerCase(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// The header's name as Fractint reads it, and where its "{" is.
std::optional<std::size_t> headerOf(const std::string& line, std::string& name) {
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == ';')
        return std::nullopt;
    // The name may touch what follows it: "zoom{" and "zoom (x) {" both give "zoom".
    std::size_t end = line.find_first_of(" \t(;[{", start);
    name = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::size_t brace = line.find('{', start);
    if (brace == std::string::npos || name.empty())
        return std::nullopt;
    return brace;
}

void takeWords(AskedSettings& settings, const std::vector<std::string>& words,
               const LineReader& readLines, int depth) {
    for (const auto& word : words) {
        if (word.size() > 1 && word[0] == '@' && depth < kMostNestedFiles) {
            std::string file = word.substr(1);
            // The last slash parts file from entry, so "@pars/a.par/zoom" reads entry "zoom" of
            // "pars/a.par".
            auto slash = file.rfind('/');
            std::string entry;
            if (slash != std::string::npos) {
                entry = file.substr(slash + 1);
                file.erase(slash);
            }
            auto lines = readLines(file);
            if (!lines)
                continue;
            if (slash == std::string::npos) {
                takeWords(settings, commandFileWords(*lines), readLines, depth + 1);
            } else if (auto body = entryWords(*lines, entry)) {
                takeWords(settings, *body, readLines, depth + 1);
            }
            continue;
        }
        auto equals = word.find('=');
        // The first "=" splits the word, so a value may hold more of them; "key=" stores an empty
        // value, which differs from a key never set.
        if (equals != std::string::npos && equals > 0)
            settings.set(word.substr(0, equals), word.substr(equals + 1));
    }
}

}  // namespace

std::optional<std::string> AskedSettings::value(const std::string& key) const {
    auto found = values_.find(lowerCase(key));
    if (found == values_.end())
        return std::nullopt;
    return found->second;
}

void AskedSettings::set(const std::string& key, const std::string& value) {
    // Keys are folded here and in value() alike; values keep their case.
    values_[lowerCase(key)] = value;
}

std::optional<std::vector<std::string>> entryWords(const std::vector<std::string>& parLines,
                                                   const std::string& entry) {
    const std::string wanted = platform::upperCase(platform::fractintEntryReference(entry));
    for (std::size_t i = 0; i < parLines.size(); ++i) {
        std::string name;
        auto brace = headerOf(parLines[i], name);
        if (!brace || !platform::equalsUpperCased(wanted, platform::fractintEntryReference(name)))
            continue;
        // The body: after the "{" up to the "}", over as many lines as it takes.
        std::vector<std::string> body;
        std::string rest = parLines[i].substr(*brace + 1);
        for (std::size_t next = i + 1;; ++next) {
            auto close = rest.find('}');
            if (close != std::string::npos) {
                body.push_back(rest.substr(0, close));
                return commandFileWords(body);
            }
            body.push_back(rest);
            // The lines ran out before a "}": the unclosed entry gives nothing, and no later entry
            // of that name is tried.
            if (next == parLines.size())
                return std::nullopt;
            rest = parLines[next];
        }
    }
    return std::nullopt;
}

AskedSettings askedSettings(const std::string& line, const LineReader& readLines) {
    AskedSettings settings;
    std::vector<std::string> words = splitWords(line);
    // The first word is the program's name, not a setting.
    if (!words.empty())
        words.erase(words.begin());
    takeWords(settings, words, readLines, 0);
    return settings;
}

}  // namespace render
