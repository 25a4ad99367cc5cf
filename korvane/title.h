// korvane's name line, on the title bar of its screens.
#pragma once

#include <string_view>

namespace korvane {

inline constexpr std::string_view kTitle = "KORVANE 1.02   Tovi / gWYNk";

}  // namespace korvane
