// What a name may do inside a batch line, for every program that writes one. A command interpreter
// runs every line of the batch file: "<", ">" and "|" in a name would redirect output or start
// another program, a control character could cut the line or the file short, and "%" would be read
// as a batch parameter.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// True when the name holds "<", ">", "|" or a character below code 32.
bool isUnsafeBatchName(std::string_view name);

// The name with every "%" doubled, so that it reaches the program unchanged.
std::string escapeBatchPercent(std::string_view text);

}  // namespace platform
