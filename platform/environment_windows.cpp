// The environment and the current folder from the wide-character calls, as
// UTF-8 like every other name the tools keep.
#include <windows.h>

#include <cstdlib>

#include "platform/environment.h"
#include "platform/wide_text.h"

namespace platform {

std::optional<std::string> environmentVariable(const std::string& name) {
    const wchar_t* value = _wgetenv(wide_text::fromUtf8(name).c_str());
    if (value == nullptr)
        return std::nullopt;
    return wide_text::toUtf8(value);
}

bool localeUsesUtf8() {
    return true;
}

std::string currentDirectory() {
    DWORD length = GetCurrentDirectoryW(0, nullptr);
    if (length == 0)
        return {};
    std::wstring buffer(length, L'\0');
    length = GetCurrentDirectoryW(length, buffer.data());
    buffer.resize(length);
    return wide_text::toUtf8(buffer);
}

}  // namespace platform
