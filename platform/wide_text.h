// Windows only: the tools keep host names and the environment as UTF-8
// bytes, as on Linux; the system's wide-character calls get them as UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace platform::wide_text {

std::wstring fromUtf8(std::string_view utf8);
std::string toUtf8(std::wstring_view utf16);

}  // namespace platform::wide_text
