// What a name may do inside a batch line, for every program that writes one. The batch files run
// in DOS's COMMAND.COM and in Windows command interpreters, which read a line differently: "<",
// ">" and "|" redirect output or start another program in both; "&" ends the command and "^"
// escapes the next character in cmd.exe, while DOS passes both through and knows no escape, so no
// form of them reaches Fractint unchanged in both. A control character could cut the line or the
// file short, and "%" would be read as a batch parameter.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// True when the name holds "<", ">", "|", "&", "^" or a character below code 32.
bool isUnsafeBatchName(std::string_view name);

// True when the text holds a character below code 32 (a line end, a Ctrl-Z ...).
bool hasControlCharacter(std::string_view text);

// The name with every "%" doubled, so that it reaches the program unchanged.
std::string escapeBatchPercent(std::string_view text);

}  // namespace platform
