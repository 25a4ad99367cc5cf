#include "quindola/par_lines.h"

namespace quindola {
namespace {

constexpr std::string_view kIndent = "  ";

}  // namespace

std::vector<std::string> parEntryLines(std::string_view name,
                                       const std::vector<std::string>& commands) {
    std::vector<std::string> lines{std::string(name) + " {"};
    std::string line(kIndent);
    auto endLine = [&] {
        // A command's own "\" at the line's end would join the next line:
        // a blank after it keeps it a character.
        if (line.ends_with('\\'))
            line += ' ';
        if (line.size() > kIndent.size())
            lines.push_back(line);
        line = kIndent;
    };
    for (const std::string& command : commands) {
        const std::size_t blank = line.size() > kIndent.size() ? 1 : 0;
        // Room for the blank that may follow a last "\".
        const std::size_t width = command.size() + (command.ends_with('\\') ? 1 : 0);
        if (line.size() + blank + width <= kParLineWidth) {
            line += std::string(blank, ' ') + command;
            continue;
        }
        endLine();
        // Pieces that fill a line with the "\" that joins the next one.
        std::string_view rest = command;
        const std::size_t piece = kParLineWidth - kIndent.size() - 1;
        while (rest.size() + (rest.ends_with('\\') ? 1 : 0) > piece + 1) {
            lines.push_back(std::string(kIndent) + std::string(rest.substr(0, piece)) + "\\");
            rest.remove_prefix(piece);
        }
        line += rest;
    }
    endLine();
    lines.push_back(std::string(kIndent) + "}");
    return lines;
}

}  // namespace quindola
