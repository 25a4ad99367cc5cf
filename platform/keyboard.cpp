#include "platform/keyboard.h"

#include "platform/console_keys.h"
#include "platform/cp437.h"
#include "platform/input_bytes.h"

namespace platform::keyboard {
namespace {

// Longer than any key's sequence (ESC [ 1 5 ; 5 ~ and the like), with room to spare.
constexpr std::size_t kLongestKeySequence = 32;

Decoded key(std::size_t consumed, std::uint8_t code) {
    return {Decoded::Kind::Key, consumed, {false, code}};
}
Decoded extendedKey(std::size_t consumed, std::uint8_t scanCode) {
    return {Decoded::Kind::Key, consumed, {true, scanCode}};
}
Decoded ignored(std::size_t consumed) {
    return {Decoded::Kind::Ignored, consumed, {}};
}
Decoded incomplete() {
    return {Decoded::Kind::Incomplete, 0, {}};
}

// Scan code for the final letter of ESC [ x or ESC O x (0: none).
std::uint8_t letterKey(char final) {
    switch (final) {
        case 'A':
            return scan::kUp;
        case 'B':
            return scan::kDown;
        case 'C':
            return scan::kRight;
        case 'D':
            return scan::kLeft;
        case 'H':
            return scan::kHome;
        case 'F':
            return scan::kEnd;
        case 'P':
            return scan::kF1;
        case 'Q':
            return scan::kF2;
        case 'R':
            return scan::kF3;
        case 'S':
            return scan::kF4;
        case 'Z':
            return scan::kShiftTab;
        default:
            return 0;
    }
}

// Scan code for ESC [ n ~ (0: none).
std::uint8_t tildeKey(int number) {
    switch (number) {
        case 1:
        case 7:
            return scan::kHome;
        case 2:
            return scan::kInsert;
        case 3:
            return scan::kDelete;
        case 4:
        case 8:
            return scan::kEnd;
        case 5:
            return scan::kPageUp;
        case 6:
            return scan::kPageDown;
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
            return static_cast<std::uint8_t>(scan::kF1 + number - 11);  // F1-F5
        case 17:
        case 18:
        case 19:
        case 20:
        case 21:
            return static_cast<std::uint8_t>(scan::kF6 + number - 17);  // F6-F10
        case 23:
            return scan::kF11;
        case 24:
            return scan::kF12;
        default:
            return 0;
    }
}

Decoded escapeSequence(std::string_view bytes, bool moreMayFollow) {
    const Decoded escAlone = key(1, plain::kEsc);
    if (bytes.size() < 2)
        return moreMayFollow ? incomplete() : escAlone;
    char kind = bytes[1];
    if (kind == 'O') {  // SS3: application cursor keys, F1-F4
        if (bytes.size() < 3)
            return moreMayFollow ? incomplete() : escAlone;
        std::uint8_t scanCode = letterKey(bytes[2]);
        return scanCode != 0 ? extendedKey(3, scanCode) : ignored(3);
    }
    if (kind != '[')
        return escAlone;                         // ESC then another key: Esc first
    if (bytes.size() >= 3 && bytes[2] == '[') {  // Linux console F1-F5: ESC [ [ A..E
        if (bytes.size() < 4)
            return moreMayFollow ? incomplete() : escAlone;
        char letter = bytes[3];
        if (letter >= 'A' && letter <= 'E') {
            return extendedKey(4, static_cast<std::uint8_t>(scan::kF1 + (letter - 'A')));
        }
        return ignored(4);
    }
    // CSI: parameter bytes 0x30-0x3F, intermediate bytes 0x20-0x2F, one final byte.
    std::size_t index = 2;
    int firstNumber = -1;
    while (index < bytes.size()) {
        auto byte = static_cast<unsigned char>(bytes[index]);
        if (byte >= 0x40 && byte <= 0x7E)
            break;
        if (byte < 0x20 || byte > 0x3F)
            return escAlone;  // not a sequence after all
        // No key sends this much: a flood is dropped as it comes, never
        // gathered and scanned again and again.
        if (index >= kLongestKeySequence)
            return Decoded{Decoded::Kind::Overlong, index, {}};
        ++index;
    }
    if (index >= bytes.size())
        return moreMayFollow ? incomplete() : escAlone;
    // The first parameter (before any ";"): the key number of the ~ form;
    // later parameters (modifiers) are not told apart.
    std::string_view parameters = bytes.substr(2, index - 2);
    std::string_view first = parameters.substr(0, parameters.find(';'));
    if (!first.empty() && first.find_first_not_of("0123456789") == std::string_view::npos &&
        first.size() <= 3) {
        firstNumber = std::stoi(std::string(first));
    }
    char final = bytes[index];
    std::size_t length = index + 1;
    std::uint8_t scanCode = 0;
    if (final == '~') {
        scanCode = firstNumber >= 0 ? tildeKey(firstNumber) : 0;
    } else {
        scanCode = letterKey(final);
    }
    return scanCode != 0 ? extendedKey(length, scanCode) : ignored(length);
}

}  // namespace

Decoded decodeKey(std::string_view bytes, bool moreMayFollow) {
    if (bytes.empty())
        return incomplete();
    auto lead = static_cast<unsigned char>(bytes[0]);
    if (lead == plain::kEsc)
        return escapeSequence(bytes, moreMayFollow);
    if (lead == 0)
        return extendedKey(1, scan::kCtrlAt);  // as the PC reports it
    if (lead == 127)
        return key(1, plain::kBackspace);  // the Backspace key of a Unix terminal
    if (lead < 0x80)
        return key(1, lead);
    auto length = static_cast<std::size_t>(cp437::utf8SequenceLength(lead));
    if (length == 0)
        return key(1, lead);  // not UTF-8: taken as a CP437 code
    if (bytes.size() < length)
        return moreMayFollow ? incomplete() : key(1, lead);
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80)
            return key(1, lead);
    }
    std::string code = cp437::fromUtf8(bytes.substr(0, length));
    return key(length, code.size() == 1 ? static_cast<std::uint8_t>(code[0]) : '?');
}

bool KeyReader::readMore(int timeoutMs) {
    if (ended_)
        return false;
    char buffer[4096];
    std::size_t count = 0;
    // A wait without end looks now and then whether the program was continued
    // after a stop (Ctrl-Z, then fg), so that the page is drawn again.
    const bool checkNowAndThen = timeoutMs < 0 && whileWaiting_;
    for (;;) {
        switch (readInputBytes(fd_, buffer, sizeof buffer,
                               checkNowAndThen ? kWaitingCheckMs : timeoutMs, count)) {
            case InputRead::Bytes:
                pending_.append(buffer, count);
                return true;
            case InputRead::TimedOut:
                if (!checkNowAndThen)
                    return false;
                whileWaiting_();
                continue;
            case InputRead::Ended:
                ended_ = true;
                return false;
        }
    }
}

void KeyReader::dropRestOfSequence() {
    std::size_t dropped = 0;
    while (dropped < pending_.size()) {
        auto byte = static_cast<unsigned char>(pending_[dropped]);
        if (byte < 0x20 || byte > 0x7E) {
            droppingSequence_ = false;  // not part of the sequence: a key again
            break;
        }
        ++dropped;
        if (byte >= 0x40) {  // its final byte
            droppingSequence_ = false;
            break;
        }
    }
    pending_.erase(0, dropped);
}

std::optional<DosKey> KeyReader::next() {
    // A console that reports keys as events (Windows) gives them directly.
    if (std::optional<DosKey> key; console_keys::readConsoleKey(fd_, key))
        return key;
    for (;;) {
        if (pending_.empty() && !readMore(-1))
            return std::nullopt;
        if (droppingSequence_) {
            dropRestOfSequence();
            continue;
        }
        Decoded decoded = decodeKey(pending_, !ended_);
        while (decoded.kind == Decoded::Kind::Incomplete) {
            if (!readMore(kEscapeWaitMs)) {
                decoded = decodeKey(pending_, false);
                break;
            }
            decoded = decodeKey(pending_, !ended_);
        }
        pending_.erase(0, decoded.consumed);
        droppingSequence_ = decoded.kind == Decoded::Kind::Overlong;
        if (decoded.kind == Decoded::Kind::Ignored || droppingSequence_)
            continue;
        DosKey result = decoded.key;
        if (fromPipe_ && !result.extended) {
            bool lineFeed = result.code == plain::kLineFeed;
            if (lineFeed && afterCarriageReturn_) {
                afterCarriageReturn_ = false;
                continue;  // the LF of a CR LF pair
            }
            afterCarriageReturn_ = result.code == plain::kEnter;
            if (lineFeed)
                result.code = plain::kEnter;
        } else {
            afterCarriageReturn_ = false;
        }
        return result;
    }
}

std::optional<KeyReader::Line> KeyReader::nextLine() {
    afterCarriageReturn_ = false;
    std::size_t end;
    while ((end = pending_.find('\n')) == std::string::npos) {
        if (!readMore(-1))
            break;
    }
    if (end == std::string::npos && pending_.empty())
        return std::nullopt;
    Line line{pending_.substr(0, end), end != std::string::npos};
    pending_.erase(0, line.ended ? end + 1 : pending_.size());
    return line;
}

}  // namespace platform::keyboard
