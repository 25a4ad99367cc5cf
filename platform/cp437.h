// Code page 437 at the terminal's edge: inside the programs every byte is a
// CP437 code; only what goes to or comes from the terminal is UTF-8. Where
// the locale's character set is not UTF-8 (LC_ALL=C), the terminal gets ASCII
// instead: box drawing, the separator and the marks as ASCII stand-ins of one
// column each, so that every layout stays as it is. This is the one place
// that choice is made.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::cp437 {

// The Unicode code point that shows a CP437 code on screen (codes 1 to 31 and
// 127 as the PC's glyphs, 0 as a blank).
char32_t toUnicode(std::uint8_t code);

// Appends the UTF-8 form of a code point.
void appendUtf8(std::string& out, char32_t codePoint);

// Length of the UTF-8 sequence that a byte starts: 1 for ASCII, 2 to 4 for a
// lead byte, 0 for a byte that cannot start one.
int utf8SequenceLength(unsigned char lead);

// The UTF-8 form of a CP437 text, every byte shown as its glyph.
std::string toUtf8(std::string_view cp437Text);

// The ASCII character that stands for a CP437 code on a terminal without
// UTF-8: lines as "-", "=", "|" and "+", blocks and shades as "#", marks as
// "*" or ".", arrows as "<", ">", "^" and "v", any other code outside ASCII as "?".
char asciiStandIn(std::uint8_t code);

// True when the terminal text is UTF-8: the locale's character set
// (LC_ALL, LC_CTYPE, LANG) is, read once.
bool terminalTakesUtf8();

// A CP437 text as the terminal shows it: toUtf8, or ASCII stand-ins where
// terminalTakesUtf8() is false.
std::string toTerminal(std::string_view cp437Text);
// Appends one CP437 code as the terminal shows it.
void appendToTerminal(std::string& out, std::uint8_t code);

// Turns UTF-8 input into CP437: characters that CP437 has become their code,
// others become "?"; bytes that are not valid UTF-8 are taken as CP437 codes.
std::string fromUtf8(std::string_view utf8Text);

// The CP437 form of a UTF-8 text, when every character has one; nothing when
// one has none or the bytes are not UTF-8.
std::optional<std::string> fromUtf8Exactly(std::string_view utf8Text);

}  // namespace platform::cp437
