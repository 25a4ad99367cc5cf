#include "tessarom/code_name.h"

#include <cctype>
#include <optional>
#include <string>

#include "platform/dos_search.h"
#include "platform/letter_case.h"
#include "platform/text.h"
#include "tessarom/text_rules.h"

namespace tessarom {
namespace {

// The characters DOS allows in a file name, but for "&" and "^", which a
// Windows command interpreter would act on in the SAVENAME= word.
constexpr std::string_view kSpecialCharacters = "!#$%()-@_{}~";
constexpr std::size_t kNumberWidth = 3;
constexpr std::size_t kMaxNumberDigits = kMaxGifBaseLength - 1;

// Reads a whole number the way the DOS tool's number conversion does: blanks
// in front, an optional sign, then decimal digits up to the end.
std::optional<std::int32_t> readWholeNumber(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ')
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    if (at == text.size())
        return std::nullopt;
    std::int32_t value = 0;
    for (; at < text.size(); ++at) {
        if (!std::isdigit(static_cast<unsigned char>(text[at])))
            return std::nullopt;
        value = value * 10 + (text[at] - '0');
    }
    return negative ? -value : value;
}

}  // namespace

bool isCodeNameCharacter(char c) {
    if (c >= 'A' && c <= 'Z')
        return true;
    if (c >= 'a' && c <= 'z')
        return true;
    if (c >= '0' && c <= '9')
        return true;
    return kSpecialCharacters.find(c) != std::string_view::npos;
}

std::string gifBaseName(std::string_view codeName, std::int32_t number) {
    std::string digits = std::to_string(number);
    if (digits.size() < kNumberWidth)
        digits.insert(0, kNumberWidth - digits.size(), '0');
    if (digits.size() > kMaxNumberDigits)
        digits.erase(0, digits.size() - kMaxNumberDigits);
    if (codeName.size() + digits.size() <= kMaxGifBaseLength) {
        return std::string(codeName) + digits;
    }
    return std::string(codeName.substr(0, kMaxGifBaseLength - digits.size())) + digits;
}

bool checkCodeName(RunState& state, platform::LineConsole& console) {
    if (state.codeName.empty())
        return true;
    state.gifNumber = 0;
    std::string name = trimText(platform::upperCase(state.codeName));

    std::string_view lastThree =
        std::string_view(name).substr(name.size() > kNumberWidth ? name.size() - kNumberWidth : 0);
    if (auto number = readWholeNumber(lastThree)) {
        state.gifNumber = *number;
        name.resize(name.size() - lastThree.size());
    }
    state.codeName = name;

    if (name.size() > kMaxCodeNameLength) {
        console.reportLine("Maximum length of the code name is 5 (plus optional 3 digits).");
        return false;
    }
    std::optional<char> illegal;
    for (char c : name) {
        if (!isCodeNameCharacter(c))
            illegal = c;
    }
    if (illegal) {
        console.reportLine("Illegal character " + std::string(1, *illegal) +
                           " in the specified code name.");
        return false;
    }

    // A code name made of a number alone names nothing: the GIF names then come
    // from the entries, so there is no numbered GIF file to look for.
    if (state.gifNumber == 0 && !name.empty()) {
        std::int32_t free = 1;
        while (free < kMaxGifNumber && platform::dosEntryExists(gifBaseName(name, free) + ".GIF")) {
            ++free;
        }
        if (free > 1) {
            console.writeLine();
            console.writeLine("GIF files with this code name were found.");
            console.writeLine("The new GIF files will begin with " + gifBaseName(name, free) +
                              ".GIF");
            console.writeLine();
        }
        state.gifNumber = free - 1;
    }
    return true;
}

}  // namespace tessarom
