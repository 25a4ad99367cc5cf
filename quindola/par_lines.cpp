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
        if (line.size() > kIndent.size())
            lines.push_back(line);
        line = kIndent;
    };
    for (const std::string& command : commands) {
        const std::size_t blank = line.size() > kIndent.size() ? 1 : 0;
        if (line.size() + blank + command.size() <= kParLineWidth) {
            line += std::string(blank, ' ') + command;
            continue;
        }
        endLine();
        // Pieces that fill a line with the "\" that joins the next one.
        std::string_view rest = command;
        const std::size_t piece = kParLineWidth - kIndent.size() - 1;
        while (rest.size() > piece + 1) {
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
