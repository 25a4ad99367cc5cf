#include "platform/windows_command_line.h"

#include <string_view>

namespace platform {
namespace {

// Characters that end a word for the C runtime or mean something to cmd.exe.
constexpr std::string_view kNeedsQuotes = " \t&|<>^()%!,;=";

}  // namespace

std::optional<std::string> windowsCommandLine(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& word : words) {
        for (char c : word) {
            if (c == '"' || static_cast<unsigned char>(c) < 32)
                return std::nullopt;
        }
        if (!line.empty())
            line += ' ';
        if (!word.empty() && word.find_first_of(kNeedsQuotes) == std::string::npos) {
            line += word;
            continue;
        }
        line += '"';
        line += word;
        // Backslashes before the closing quote are doubled, or the C runtime
        // would read the last of them as escaping the quote.
        for (auto i = word.size(); i > 0 && word[i - 1] == '\\'; --i)
            line += '\\';
        line += '"';
    }
    return line;
}

}  // namespace platform
