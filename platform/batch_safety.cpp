/*
 * Carries text into a batch line and back. The name tests refuse characters that get no escape
 * here, batchLineText escapes the ones that do, and textOfBatchLine undoes that, so both need the
 * same interpreter. The last two functions tell when a base name equals a called program's and
 * form one that does not.
 */
#include "platform/batch_safety.h"

#include <array>

#include "platform/cp437.h"
#include "platform/letter_case.h"

namespace platform {
namespace {

constexpr std::array<std::string_view, 2> kCalledPrograms = {"FRACTINT", "KORVANE"};
constexpr std::string_view kUnsafeCharacters = "<>|\"";

}  // namespace

bool isUnsafeBatchName(std::string_view name) {
    return name.find_first_of(kUnsafeCharacters) != std::string_view::npos ||
           hasControlCharacter(name);
}

bool isBatchLineWord(std::string_view text) {
    // A tab needs no test of its own: its code 9 is below 32, so hasControlCharacter finds it.
    return !text.empty() && text.find(' ') == std::string_view::npos && !isUnsafeBatchName(text);
}

std::string unsafeCharacterList(std::string_view separator) {
    std::string list;
    for (char c : kUnsafeCharacters) {
        if (!list.empty())
            list += separator;
        list += c;
    }
    return list;
}

BatchInterpreter defaultBatchInterpreter() {
#ifdef _WIN32
    return BatchInterpreter::kCmd;
#else
    return BatchInterpreter::kDos;
#endif
}

std::optional<BatchInterpreter> batchInterpreterNamed(std::string_view value) {
    const std::string name = upperCase(value);
    if (name == "DOS")
        return BatchInterpreter::kDos;
    if (name == "CMD" || name == "CMD.EXE")
        return BatchInterpreter::kCmd;
    return std::nullopt;
}

// For kCmd "A&50%" becomes "A^&50%%"; for kDos only the percent sign doubles, giving "A&50%%".
std::string batchLineText(std::string_view text, BatchInterpreter interpreter) {
    std::string written;
    written.reserve(text.size());
    for (char c : text) {
        if (interpreter == BatchInterpreter::kCmd && (c == '&' || c == '^'))
            written += '^';
        written += c;
        if (c == '%')
            written += '%';
    }
    return written;
}

std::string textOfBatchLine(std::string_view written, BatchInterpreter interpreter) {
    std::string text;
    text.reserve(written.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        const char c = written[i];
        // At the last character substr gives an empty view, so a single "%" or "^" there stands
        // for itself.
        const bool escaped =
            (c == '%' && written.substr(i + 1, 1) == "%") ||
            (interpreter == BatchInterpreter::kCmd && c == '^' && i + 1 < written.size());
        // Stepping over the second character keeps a pair from being read twice: "%%%%" gives
        // "%%".
        text += escaped ? written[++i] : c;
    }
    return text;
}

bool hasControlCharacter(std::string_view text) {
    for (char c : text) {
        // Where char is signed, codes 128 to 255 would be negative without the cast and count as
        // control characters.
        if (static_cast<unsigned char>(c) < 32)
            return true;
    }
    return false;
}

std::optional<std::string> batchFormOfHostName(std::string_view hostName) {
    return cp437::fromUtf8Exactly(hostName);
}

std::string escapeBatchPercent(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        escaped += c;
        if (c == '%')
            escaped += '%';
    }
    return escaped;
}

bool namesCalledProgram(std::string_view fileName) {
    const std::string baseName = upperCase(fileName.substr(0, fileName.find('.')));
    for (std::string_view program : kCalledPrograms) {
        if (baseName == program)
            return true;
    }
    return false;
}

std::string batchBaseNameBesideProgram(std::string_view parBaseName) {
    // Seven characters and "_" stay within 8, and the ending differs from both program names:
    // "FRACTINT" gives "FRACTIN_".
    return std::string(parBaseName.substr(0, 7)) + "_";
}

}  // namespace platform
