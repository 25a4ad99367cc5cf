/*
 * Starts the worker once in check mode and turns a failure into one readable line. The worker's
 * first line of output is taken as the reason and the rest as what the renderer printed; both go
 * through oneLine. An empty answer means that the status was 0.
 */
#include "render/renderer_check.h"

#include "render/child_process.h"

namespace fs = std::filesystem;

namespace render {

namespace {

// What the program printed, in one line: its lines joined, blank ones
// left out, at most a few hundred characters.
std::string oneLine(const std::string& text) {
    std::string line, joined;
    // Trailing carriage returns and spaces go first, so a DOS line end leaves nothing behind:
    // "a\r\n\r\nb" becomes "a / b".
    auto add = [&joined](std::string piece) {
        while (!piece.empty() && (piece.back() == '\r' || piece.back() == ' '))
            piece.pop_back();
        if (piece.find_first_not_of(" \t") == std::string::npos)
            return;
        joined += (joined.empty() ? "" : " / ") + piece;
    };
    for (char c : text) {
        if (c == '\n') {
            add(line);
            line.clear();
        } else if (static_cast<unsigned char>(c) >= 32 || c == '\t') {
            // Other control bytes are dropped; the cast keeps bytes above 127, which a signed char
            // would make negative.
            line += c;
        }
    }
    // The last line may have no line end.
    add(line);
    constexpr std::size_t kMost = 400;
    return joined.size() > kMost ? joined.substr(0, kMost) + "..." : joined;
}

}  // namespace

std::string rendererProblem(const fs::path& worker, const RendererCall& call,
                            const fs::path& scratch) {
    std::vector<std::string> command{worker.string(), "--check-renderer"};
    if (!call.native.empty()) {
        command.insert(command.end(), {"--native", call.native});
        if (call.unixPort)
            command.insert(command.end(), {"--renderer", "xfractint"});
    } else {
        command.insert(command.end(), {"--fractint", fs::absolute(call.fractintFolder).string()});
    }
    if (call.noSandbox)
        command.push_back("--no-sandbox");
    command.push_back(scratch.string());
    std::string said;
    int status = runChildCaptured(command, "", said);
    std::error_code ignored;
    // The folder goes whatever the outcome, and a failure to remove it does not hide the check's
    // answer.
    fs::remove_all(scratch, ignored);
    if (status == 0)
        return "";
    auto firstEnd = said.find('\n');
    std::string why = oneLine(said.substr(0, firstEnd));
    std::string printed = firstEnd == std::string::npos ? "" : oneLine(said.substr(firstEnd + 1));
    std::string who = call.native.empty()
                          ? "Fractint does not start in DOSBox (" + call.fractintFolder + "): "
                          : "the renderer " + call.native + " does not start: ";
    // A silent worker that ended with 3 gives "the check ended with status 3" as the reason.
    return who + (why.empty() ? "the check ended with status " + std::to_string(status) : why) +
           (printed.empty() ? "" : "; it printed: " + printed) + "; no job ran";
}

}  // namespace render
