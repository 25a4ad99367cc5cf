// The code name of the GIF files: its check (normalised, its running number
// taken off, the first free number found on the disk) and the GIF base name
// built from it and a number, which the batch writer uses too.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/line_console.h"
#include "tessarom/gif_names.h"
#include "tessarom/run_state.h"

namespace tessarom {

inline constexpr std::size_t kMaxCodeNameLength = 5;
// The largest running number a GIF name can carry (7 digits after one code-name letter).
inline constexpr std::int32_t kMaxGifNumber = 9999999;

// Letters, digits and  ! # $ % & ( ) - @ ^ _ { } ~
bool isCodeNameCharacter(char c);

// Code name + the number with at least 3 digits (1 gives 001). When the whole
// would pass 8 characters, the code name gives up its last characters so the
// name stays 8 long (ABCDE with 1000 gives ABCD1000, ABCD with 10000 gives
// ABC10000); it keeps at least its first character, and a number of more than
// 7 digits keeps its last 7.
std::string gifBaseName(std::string_view codeName, std::int32_t number);

// Checks and normalises state.codeName and sets state.gifNumber; writes its
// own messages. An empty code name is valid and changes nothing.
bool checkCodeName(RunState& state, platform::LineConsole& console);

}  // namespace tessarom
