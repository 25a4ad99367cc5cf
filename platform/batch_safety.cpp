#include "platform/batch_safety.h"

#include "platform/cp437.h"
#include "platform/letter_case.h"

namespace platform {

bool isUnsafeBatchName(std::string_view name) {
    for (char c : name) {
        if (c == '<' || c == '>' || c == '|' || c == '&' || c == '^')
            return true;
    }
    return hasControlCharacter(name);
}

bool hasControlCharacter(std::string_view text) {
    for (char c : text) {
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

std::string_view fractintEntryReference(std::string_view entryName) {
    return entryName.substr(0, kFractintEntryNameLimit);
}

bool namesNoEntry(std::string_view entryName) {
    return entryName.empty() || entryName.front() == '{';
}

bool ReachableEntries::firstWithReference(std::string_view entryName) {
    return references_.insert(upperCase(fractintEntryReference(entryName))).second;
}

}  // namespace platform
