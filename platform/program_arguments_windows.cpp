// On Windows the words are split again from the UTF-16 command line, by the
// system's own rules (which the C runtime's follow), and kept as UTF-8.
#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include "platform/wide_text.h"

namespace platform {

std::vector<std::string> systemProgramWords(int argc, char** argv) {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr)  // out of memory: the runtime's words are all there is
        return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> words;
    for (int i = 0; i < count; ++i)
        words.push_back(wide_text::toUtf8(wide[i]));
    LocalFree(wide);
    return words;
}

}  // namespace platform
