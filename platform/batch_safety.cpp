#include "batch_safety.h"

namespace platform {

bool isUnsafeBatchName(std::string_view name) {
    for (char c : name) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 32 || c == '<' || c == '>' || c == '|')
            return true;
    }
    return false;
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

}  // namespace platform
