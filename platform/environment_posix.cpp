// The environment and the current folder on a POSIX system.
#include "platform/environment.h"

#include <langinfo.h>
#include <unistd.h>

#include <cctype>
#include <clocale>
#include <cstring>

#include <cstdlib>
#include <vector>

namespace platform {

std::optional<std::string> environmentVariable(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (value == nullptr)
        return std::nullopt;
    return std::string(value);
}

namespace {

// The locale's name as the variables give it: LC_ALL, LC_CTYPE, then LANG.
std::string localeName() {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0')
            return value;
    }
    return "C";
}

bool namesUtf8(std::string name) {
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name.find("utf-8") != std::string::npos || name.find("utf8") != std::string::npos;
}

}  // namespace

bool localeUsesUtf8() {
    // The locale is taken for this one question only: the programs' own
    // letter case and number rules stay those of the "C" locale.
    const char* previous = std::setlocale(LC_CTYPE, nullptr);
    const std::string kept = previous != nullptr ? previous : "C";
    bool utf8 = false;
    if (std::setlocale(LC_CTYPE, "") != nullptr) {
        utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    } else {
        // A locale named but not installed: its name tells the terminal's set.
        utf8 = namesUtf8(localeName());
    }
    std::setlocale(LC_CTYPE, kept.c_str());
    return utf8;
}

std::string currentDirectory() {
    std::vector<char> buffer(4096);
    if (getcwd(buffer.data(), buffer.size()) == nullptr)
        return {};
    return std::string(buffer.data());
}

}  // namespace platform
