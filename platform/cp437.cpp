/*
 * Converts between code page 437 and Unicode and chooses what the terminal gets for each byte. One
 * table serves the way out, and a map built from it on first use serves the way back. Both readers
 * of UTF-8 share one decoder and differ in how they take failures: fromUtf8 substitutes or copies,
 * fromUtf8Exactly rejects the whole text. Terminal output depends on the locale, which is asked
 * about once.
 */
#include "platform/cp437.h"

#include <array>
#include <unordered_map>

#include "platform/environment.h"

namespace platform::cp437 {
namespace {

constexpr std::array<char32_t, 256> kTable = {
#include "platform/cp437_table.inc"
};

const std::unordered_map<char32_t, std::uint8_t>& reverseTable() {
    static const auto table = [] {
        std::unordered_map<char32_t, std::uint8_t> map;
        // Counting down lets the lowest code win where two share a character, because later
        // assignments overwrite earlier ones.
        for (int code = 255; code >= 1; --code)
            map[kTable[code]] = static_cast<std::uint8_t>(code);
        // Plain ASCII always maps to itself, also where a glyph stands for a control code.
        for (char32_t c = 0; c < 128; ++c)
            map[c] = static_cast<std::uint8_t>(c);
        return map;
    }();
    return table;
}

}  // namespace

// Looks at the lead byte's high bits only: 0xC3 gives 2. A continuation byte such as 0x82 gives 0,
// which the decoder treats as no start of a character.
int utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 0;
}

char32_t toUnicode(std::uint8_t code) {
    return kTable[code];
}

// U+00E9 takes the two-byte branch: 0xE9 >> 6 is 3, giving 0xC3, and the low six bits, 0x29, give
// 0xA9.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string toUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        auto code = static_cast<std::uint8_t>(c);
        if (code >= 32 && code < 127) {
            out += c;
        } else {
            appendUtf8(out, kTable[code]);
        }
    }
    return out;
}

char asciiStandIn(std::uint8_t code) {
    if (code >= 32 && code < 127)
        return static_cast<char>(code);
    switch (code) {
        case 0x00:
            return ' ';
        case 0xB3:  // single vertical line
        case 0xBA:  // double vertical line
            return '|';
        case 0xC4:  // single horizontal line, the separator
            return '-';
        case 0xCD:  // double horizontal line
            return '=';
        case 0x07:  // bullet
        case 0xFB:  // check mark
        case 0xFE:  // small square
        case 0x0F:  // sun
            return '*';
        case 0xF9:  // bullet operator
        case 0xFA:  // middle dot
            return '.';
        case 0x10:
        case 0x1A:
            return '>';
        case 0x11:
        case 0x1B:
            return '<';
        case 0x18:
        case 0x1E:
            return '^';
        case 0x19:
        case 0x1F:
            return 'v';
        default:
            break;
    }
    if ((code >= 0xB0 && code <= 0xB2) || (code >= 0xDB && code <= 0xDF))
        return '#';  // shades and blocks
    // Relies on the switch above having taken 0xBA, 0xC4 and 0xCD, which lie in this range and
    // would otherwise print as "+".
    if (code >= 0xB4 && code <= 0xDA)
        return '+';  // corners, tees and crossings
    return '?';
}

bool terminalTakesUtf8() {
    // The first answer holds for the whole run.
    static const bool utf8 = localeUsesUtf8();
    return utf8;
}

void appendToTerminal(std::string& out, std::uint8_t code) {
    if (code >= 32 && code < 127) {
        out += static_cast<char>(code);
    } else if (terminalTakesUtf8()) {
        appendUtf8(out, kTable[code]);
    } else {
        out += asciiStandIn(code);
    }
}

std::string toTerminal(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        appendToTerminal(out, static_cast<std::uint8_t>(c));
    return out;
}

namespace {

// Decodes `text` character by character: `onCharacter(codePoint)` for each
// UTF-8 sequence, `onRawByte(byte)` for each byte that starts none.
template <typename OnCharacter, typename OnRawByte>
void decodeUtf8(std::string_view text, OnCharacter onCharacter, OnRawByte onRawByte) {
    for (std::size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        int length = utf8SequenceLength(lead);
        // A sequence that the end of the text cuts off is invalid, so the loop below never reads
        // past the end.
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        // Keeps the lead's payload bits: the mask is 0x1F for two bytes, 0x0F for three and 0x07
        // for four.
        char32_t cp = valid ? lead & (0xFF >> (length + 1)) : 0;
        for (int k = 1; valid && k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!valid) {
            onRawByte(lead);
            // Skips one byte only, so the character after a broken lead survives: 0xC3 followed by
            // "A" gives the raw byte and then "A".
            ++i;
            continue;
        }
        // A single byte is passed on unmasked, because its mask, 0x3F, would turn "A" (0x41) into
        // 1.
        onCharacter(length == 1 ? char32_t{lead} : cp);
        i += static_cast<std::size_t>(length);
    }
}

}  // namespace

std::string fromUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Bytes that form no UTF-8 are taken as code page 437 already and copied, so a lone 0x82 stays
    // 0x82.
    decodeUtf8(
        text,
        [&](char32_t cp) {
            auto found = reverseTable().find(cp);
            out += found != reverseTable().end() ? static_cast<char>(found->second) : '?';
        },
        [&](unsigned char rawCp437Byte) { out += static_cast<char>(rawCp437Byte); });
    return out;
}

std::optional<std::string> fromUtf8Exactly(std::string_view text) {
    std::string out;
    bool exact = true;
    decodeUtf8(
        text,
        [&](char32_t cp) {
            auto found = reverseTable().find(cp);
            exact = exact && found != reverseTable().end();
            // Guards the dereference: `found` may be the end iterator once `exact` is false.
            // Decoding still runs to the end, but the partial result is dropped.
            if (exact)
                out += static_cast<char>(found->second);
        },
        [&](unsigned char) { exact = false; });
    if (!exact)
        return std::nullopt;
    return out;
}

}  // namespace platform::cp437
