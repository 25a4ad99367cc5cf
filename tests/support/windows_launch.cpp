/*
 * Decides whether a program starts natively or as its Windows build under Wine, and translates
 * between the two worlds: command words and environment on the way in, Wine's own messages on the
 * way out. The choice rests on WINDOWS_PROGRAMS_DIR, read anew at each call, and on whether the
 * matching .exe exists.
 */
#include "support/windows_launch.h"

#include <cstdlib>
#include <filesystem>

namespace testsupport {

std::string windowsProgramsDir() {
    const char* folder = std::getenv("WINDOWS_PROGRAMS_DIR");
    return folder == nullptr ? std::string() : std::string(folder);
}

std::vector<std::string> launchWords(const std::string& program,
                                     const std::vector<std::string>& args) {
    std::vector<std::string> words;
    const std::string folder = windowsProgramsDir();
    // Only the last part of the path counts: "/bin/sh" is looked up as sh.exe in the folder.
    // Without a folder this would be a relative path, which is why the test below checks for an
    // empty folder first.
    const auto windowsProgram = std::filesystem::path(folder) /
                                (std::filesystem::path(program).filename().string() + ".exe");
    if (!folder.empty() && std::filesystem::exists(windowsProgram)) {
        words = {"wine", windowsProgram.string()};
    } else {
        words = {program};
    }
    words.insert(words.end(), args.begin(), args.end());
    return words;
}

// "/a/b:/c" becomes "Z:\a\b;Z:\c". Relative folders get no drive, and empty entries stay empty.
std::string windowsPathList(const std::string& unixList) {
    std::string list;
    std::size_t start = 0;
    for (;;) {
        const auto end = unixList.find(':', start);
        std::string folder = unixList.substr(start, end == std::string::npos ? end : end - start);
        if (folder.starts_with('/'))
            folder = "Z:" + folder;
        for (char& c : folder) {
            if (c == '/')
                c = '\\';
        }
        list += folder;
        if (end == std::string::npos)
            return list;
        list += ';';
        start = end + 1;
    }
}

std::string withoutWineMessages(std::string output) {
    const std::string_view kStart = "wine: ";
    // After an erase the following text moves up to `at`, so the search goes on from the same
    // place. Text before the message on its line stays; a message without a line end is cut to the
    // end of the output.
    for (auto at = output.find(kStart); at != std::string::npos; at = output.find(kStart, at)) {
        const auto end = output.find('\n', at);
        output.erase(at, end == std::string::npos ? std::string::npos : end + 1 - at);
    }
    return output;
}

// Replaces the caller's list: two settings for Wine come first, then the given ones in their
// order, with PATH passed on as WINEPATH only.
void adaptEnvironmentForWine(std::vector<std::pair<std::string, std::string>>& environment) {
    std::vector<std::pair<std::string, std::string>> adapted = {
        {"WINEDEBUG", "-all"}, {"WINEDLLOVERRIDES", "mscoree,mshtml="}};
    for (auto& [name, value] : environment) {
        // Wine itself needs the test's own PATH to start.
        if (name == "PATH")
            adapted.emplace_back("WINEPATH", windowsPathList(value));
        else
            adapted.emplace_back(name, value);
    }
    environment = std::move(adapted);
}

}  // namespace testsupport
