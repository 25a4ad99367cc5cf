/*
 * Reads a settings file line by line, keeping track of whether the current section is Fractint's,
 * and stops at the first video key there that has a value. A file that cannot be opened counts as
 * having none.
 */
#include "platform/fractint_settings.h"

#include <string>

#include "platform/dos_files.h"
#include "platform/letter_case.h"

namespace platform {
namespace {

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace

bool fractintSectionGivesVideoMode(std::string_view settingsFile) {
    DosTextReader reader;
    if (reader.open(settingsFile) != 0)
        return false;
    std::string line;
    bool inSection = false;
    while (reader.readLine(line)) {
        // Without a ';' the whole line stays. " video = f3 ; note" becomes "VIDEO = F3", so the
        // comparisons below need only capitals.
        const std::string text = upperCase(trimmed(line.substr(0, line.find(';'))));
        if (text.starts_with('[')) {
            inSection = text == "[FRACTINT]";
            continue;
        }
        const auto equals = text.find('=');
        if (inSection && equals != std::string::npos &&
            trimmed(text.substr(0, equals)) == "VIDEO" &&
            !trimmed(text.substr(equals + 1)).empty()) {
            reader.close();
            return true;
        }
    }
    reader.close();
    return false;
}

}  // namespace platform
