#include "tessarom/entry_headers.h"

#include <string_view>

#include "platform/letter_case.h"
#include "tessarom/text_rules.h"

namespace tessarom {
namespace {

constexpr std::size_t kMaxLineLength = 255;  // of a PAR file line as read

std::string entryNameOf(std::string_view line, std::size_t bracePosition) {
    std::string name = trimText(platform::upperCase(line.substr(0, bracePosition)));
    return name.substr(0, name.find(' '));
}

bool isCommentLine(std::string_view line) {
    std::size_t first = line.find_first_not_of(' ');
    return first != std::string_view::npos && line[first] == ';';
}

}  // namespace

std::optional<std::string> EntryHeaders::next() {
    std::string line;
    while (file_.readLine(line, kMaxLineLength)) {
        if (trimText(line).empty())
            continue;
        if (inEntry_) {
            if (line.find('}') != std::string::npos)
                inEntry_ = false;
            continue;
        }
        // A ";" comment never opens an entry, whatever braces it holds.
        if (isCommentLine(line))
            continue;
        std::size_t brace = line.find('{');
        if (brace == std::string::npos)
            continue;
        // An entry opened and closed on one line is over at once.
        inEntry_ = line.find('}', brace) == std::string::npos;
        return entryNameOf(line, brace);
    }
    return std::nullopt;
}

}  // namespace tessarom
