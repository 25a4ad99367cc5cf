// What a name may do inside a batch line, for every program that writes one. The batch files run
// in DOS's COMMAND.COM and in Windows command interpreters, which read a line differently: "<",
// ">" and "|" redirect output or start another program in both; "&" ends the command and "^"
// escapes the next character in cmd.exe, while DOS passes both through and knows no escape, so a
// line is written for the one interpreter that will run it. A control character could cut the
// line or the file short, and "%" would be read as a batch parameter.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// True when the name holds "<", ">", "|", '"' or a character below code 32, which reach no
// program unchanged through either interpreter ("&" and "^" do, in the form batchLineText gives).
// A double quote makes Fractint's C runtime join everything up to the next quote into one word.
bool isUnsafeBatchName(std::string_view name);

// True when the text reaches a program as one word of a batch line: it is not empty, is no unsafe
// name and holds no blank (the interpreters hand a program its words split at blanks).
bool isBatchLineWord(std::string_view text);

// The characters that isUnsafeBatchName refuses, for messages, joined by `separator`.
std::string unsafeCharacterList(std::string_view separator);

// Where the written batch files run: DOS (COMMAND.COM, DOSBox, FreeDOS), where "&" and "^" are
// ordinary characters, or cmd.exe, where "&" ends a command and "^" escapes the next character.
enum class BatchInterpreter { kDos, kCmd };

// Unless the settings say otherwise: DOS on Unix, where DOS Fractint runs the batch files in
// DOSBox or FreeDOS; cmd.exe on Windows.
BatchInterpreter defaultBatchInterpreter();

// The interpreter that a settings value names: DOS, or CMD or CMD.EXE (any letter case).
std::optional<BatchInterpreter> batchInterpreterNamed(std::string_view value);

// The text as a batch line must hold it for the program to receive it unchanged: every "%"
// doubled and, for cmd.exe, "&" and "^" escaped with "^".
std::string batchLineText(std::string_view text, BatchInterpreter interpreter);

// The text that batchLineText wrote as `written`, for reading a batch file
// back ("%%" and, for cmd.exe, "^^" and "^&" each one character again).
std::string textOfBatchLine(std::string_view written, BatchInterpreter interpreter);

// True when the text holds a character below code 32 (a line end, a Ctrl-Z ...).
bool hasControlCharacter(std::string_view text);

// A host file name (UTF-8, as the disk and the command line give it) in the code page that the
// interpreters read a batch file in: 437, for DOS and for cmd.exe by default. Nothing when a
// character of it has no form there (or the bytes are no UTF-8): such a name is never written.
std::optional<std::string> batchFormOfHostName(std::string_view hostName);

// The name with every "%" doubled, so that it reaches the program unchanged.
std::string escapeBatchPercent(std::string_view text);

// DOS hands a program at most this many characters after its name; it drops the rest of the line,
// mid-word (cmd.exe takes 8191).
inline constexpr std::size_t kDosCommandTailLimit = 126;

// True when the file name (its part before the first ".", any letter case) is that of a program
// the written batch files call: FRACTINT or KORVANE. DOS and cmd.exe look for a command in the
// current folder first, as .COM, .EXE and then .BAT, so a FRACTINT.BAT there would catch every
// "FRACTINT" line, itself included, and run forever.
bool namesCalledProgram(std::string_view fileName);

// The base name of the batch file for a PAR file whose own base name is a called program's: its
// first 7 characters and "_" (FRACTINT gives FRACTIN_, KORVANE gives KORVANE_), still an 8.3 name.
std::string batchBaseNameBesideProgram(std::string_view parBaseName);

}  // namespace platform
