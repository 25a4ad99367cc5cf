// Letter case the DOS way: only the letters a to z have a capital; every other
// byte (CP437 letters too) stays as it is. The one rule behind every name
// comparison that disregards letter case.
#pragma once

#include <string>
#include <string_view>

namespace platform {

inline char upperCaseLetter(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string upperCase(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        c = upperCaseLetter(c);
    return result;
}

// The other way: only A to Z become a to z (the names a Unix program is given).
inline std::string lowerCase(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return result;
}

// True when `name`, upper-cased, equals `upper` (which is upper-cased already).
inline bool equalsUpperCased(std::string_view upper, std::string_view name) {
    if (upper.size() != name.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (upperCaseLetter(name[i]) != upper[i])
            return false;
    }
    return true;
}

}  // namespace platform
