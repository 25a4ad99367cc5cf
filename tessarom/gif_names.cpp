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

}  // namespace tessarom
