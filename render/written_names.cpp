/*
 * Checks a line's words in order and stops at the first whose value would put a written file
 * outside the current folder. Words without "=" or with an unlisted key pass unexamined.
 */
#include "render/written_names.h"

#include "platform/letter_case.h"

namespace render {

namespace {

// Capitals only: the key is upper-cased before this exact comparison.
constexpr const char* kWrittenKeys[] = {"SAVENAME",  "MAKEPAR",     "MAKEDOC", "LIGHTNAME",
                                        "PRINTFILE", "AUTOKEYNAME", "TEMPDIR", "WORKDIR"};

bool namesWrittenFile(const std::string& key) {
    for (const char* written : kWrittenKeys) {
        if (key == written)
            return true;
    }
    return false;
}

// Why a name leads out of the current folder, or "".
std::string leadsOut(const std::string& name) {
    if (name.find(':') != std::string::npos)
        return "a drive";
    // Comes before the ".." test, so "..\X" is reported as a path.
    if (name.find_first_of("/\\") != std::string::npos)
        return "a path";
    if (name.starts_with(".."))
        return "\"..\"";
    return "";
}

}  // namespace

std::string writtenOutsideFolder(const std::vector<std::string>& words) {
    for (const auto& word : words) {
        auto equals = word.find('=');
        if (equals == std::string::npos)
            continue;
        std::string key = platform::upperCase(word.substr(0, equals));
        if (!namesWrittenFile(key))
            continue;
        std::string name = word.substr(equals + 1);
        if (key == "MAKEPAR") {
            // makepar=FILE/ENTRY: the file before the last "/".
            auto slash = name.rfind('/');
            // makepar=A/B leaves the plain "A"; makepar=A/B/C leaves "A/B", whose remaining "/"
            // still gets the word reported.
            if (slash != std::string::npos)
                name.erase(slash);
        }
        std::string why = leadsOut(name);
        if (!why.empty())
            return word + " holds " + why;
    }
    return "";
}

}  // namespace render
