#include "gif_names.h"

#include "code_name.h"
#include "text_rules.h"

namespace tessarom {
namespace {

bool isLetterOrDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

std::string gifNameFromEntry(std::string_view entryName) {
    std::string name = trimText(entryName.substr(0, kMaxGifBaseLength));
    for (char& c : name) {
        if (!isLetterOrDigit(c))
            c = '_';
    }
    while (!name.empty() && name.back() == '_')
        name.pop_back();
    return name;
}

std::string EntryGifNames::give(std::string name) {
    if (name.empty())
        name = kEmptyNameReplacement;
    // Each try works on the name as the previous one left it: the number's
    // digits replace as many characters at the end (all of a shorter name).
    for (std::int32_t number = 1; given_.count(name) != 0 && number <= kMaxGifNumber; ++number) {
        std::string digits = std::to_string(number);
        if (digits.size() >= name.size()) {
            name = digits;
        } else {
            name.replace(name.size() - digits.size(), digits.size(), digits);
        }
    }
    given_.insert(name);
    return name;
}

}  // namespace tessarom
