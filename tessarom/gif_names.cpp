#include "tessarom/gif_names.h"

#include "tessarom/code_name.h"
#include "tessarom/text_rules.h"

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
    Try& attempt = lastTry_.try_emplace(name, Try{0, name}).first->second;
    // Each try works on the name as the previous one left it: the number's
    // digits replace as many characters at the end (all of a shorter name).
    while (given_.count(attempt.candidate) != 0 && attempt.number < kMaxGifNumber) {
        ++attempt.number;
        std::string digits = std::to_string(attempt.number);
        if (digits.size() >= attempt.candidate.size()) {
            attempt.candidate = digits;
        } else {
            attempt.candidate.replace(attempt.candidate.size() - digits.size(), digits.size(),
                                      digits);
        }
    }
    given_.insert(attempt.candidate);
    return attempt.candidate;
}

}  // namespace tessarom
