#include "tessarom/gif_names.h"

#include "platform/dos_files.h"
#include "platform/dos_search.h"
#include "platform/letter_case.h"
#include "tessarom/text_rules.h"

namespace tessarom {
namespace {

bool isLetterOrDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Lines longer than DOS takes are read whole all the same.
constexpr std::size_t kLongestLineRead = 4096;

// The word of `line` that begins at `start`, up to a blank or the end.
std::string_view wordAt(std::string_view line, std::size_t start) {
    const std::size_t end = line.find(' ', start);
    return line.substr(start, end == std::string_view::npos ? end : end - start);
}

void recordLine(EntryGifNames& names, std::string_view line,
                platform::BatchInterpreter interpreter) {
    const std::size_t saveName = line.find(" SAVENAME=");
    if (saveName == std::string_view::npos)
        return;
    // The entry's word: the first "@" word that holds a "/" (a command file's
    // "@NAME.ARG" holds none).
    for (std::size_t at = line.find(" @"); at != std::string_view::npos;
         at = line.find(" @", at + 1)) {
        const std::string_view word = wordAt(line, at + 2);
        if (word.find('/') != std::string_view::npos) {
            names.recordEarlier(gifNameKey(word), platform::textOfBatchLine(
                                                      wordAt(line, saveName + 10), interpreter));
            return;
        }
    }
}

}  // namespace

std::string gifNameKey(std::string_view parFileReference) {
    return platform::upperCase(parFileReference);
}

void recordEarlierGifNames(EntryGifNames& names, platform::BatchInterpreter interpreter) {
    platform::DosDirectorySearch search;
    for (bool found = search.findFirst("*.BAT", 0); found; found = search.findNext()) {
        platform::DosTextReader batch;
        if (batch.open(search.current().name) != 0)
            continue;  // a file that cannot be read promises nothing
        std::string line;
        while (batch.readLine(line, kLongestLineRead))
            recordLine(names, line, interpreter);
        batch.close();
    }
}

std::string gifNameFromEntry(std::string_view entryName) {
    std::string name = trimText(entryName.substr(0, kMaxGifBaseLength));
    for (char& c : name) {
        if (!isLetterOrDigit(c))
            c = '_';
    }
    while (!name.empty() && name.back() == '_')
        name.pop_back();
    return name;
}

}  // namespace tessarom
