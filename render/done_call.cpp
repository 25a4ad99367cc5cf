/*
 * Splits the words of a done-list call and judges from korvane's exit status and printed text
 * whether the call was recorded. When it was not, the answer carries one reason, taken from the
 * most telling text found, with the bare status as the last resort.
 */
#include "render/done_call.h"

#include <sstream>

namespace render {

namespace {

constexpr int kDoneStatus = 1;
constexpr const char* kFrame = "\u2551";  // the message window's side, as korvane prints it

std::string trimmed(const std::string& text) {
    auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The first line of text inside korvane's message window.
std::string windowMessage(const std::string& output) {
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        auto left = line.find(kFrame);
        auto right = line.rfind(kFrame);
        // A line with a single frame character has both searches meet at one place and is passed
        // over, as is a line with none.
        if (left == std::string::npos || right == left)
            continue;
        // The frame character takes several bytes in UTF-8, so the text starts after its full
        // length, not one byte on.
        std::size_t start = left + std::string(kFrame).size();
        std::string text = trimmed(line.substr(start, right - start));
        if (!text.empty())
            return text;
    }
    return "";
}

std::string lastLineStarting(const std::string& output, const std::string& start) {
    std::istringstream lines(output);
    std::string line, found;
    while (std::getline(lines, line)) {
        // Later matches overwrite earlier ones; with no match the result stays empty, which the
        // caller reads as not found.
        if (line.starts_with(start))
            found = line;
    }
    return found;
}

}  // namespace

std::vector<std::string> doneCallWords(const std::string& afterD) {
    std::vector<std::string> words;
    std::istringstream split(afterD);
    for (std::string word; split >> word;)
        words.push_back(word);
    return words;
}

DoneAnswer readDoneAnswer(int status, const std::string& output) {
    DoneAnswer answer;
    // Status and text must both agree; a name already on the list counts as recorded too.
    if (status == kDoneStatus && (output.find(" added to KORVANE.DUN!") != std::string::npos ||
                                  output.find(" already in KORVANE.DUN!") != std::string::npos)) {
        answer.recorded = true;
        return answer;
    }
    // The order of the tests ranks the reasons: a runtime error wins over the usage text, that
    // over a window message. Status 127 is looked at only when the output explains nothing.
    if (std::string error = lastLineStarting(output, "Runtime error "); !error.empty())
        answer.reason = error;
    else if (output.find("USAGE :  KORVANE") != std::string::npos)
        answer.reason = "korvane refused the words and showed its usage";
    else if (std::string message = windowMessage(output); !message.empty())
        answer.reason = message;
    else if (status == 127)
        answer.reason = "korvane could not be started";
    else
        answer.reason = "korvane ended with status " + std::to_string(status);
    return answer;
}

}  // namespace render
