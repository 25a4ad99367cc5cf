// Keys as a PC keyboard gives them: a plain key is its byte (Enter 13, Esc
// 27, Backspace 8), an extended key (function and cursor keys) is 0 and then
// its scan code. The decoder turns what an xterm-compatible terminal sends
// (ESC [ and ESC O forms, ESC [ n ~ forms, UTF-8 characters) into these codes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace platform::keyboard {

// Codes of the plain keys that the programs act on.
namespace plain {
inline constexpr std::uint8_t kCtrlC = 3;
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kLineFeed = 10;
inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kEsc = 27;
inline constexpr std::uint8_t kSpace = 32;
}  // namespace plain

// Scan codes of the extended keys.
namespace scan {
inline constexpr std::uint8_t kCtrlAt = 3;
inline constexpr std::uint8_t kShiftTab = 15;
inline constexpr std::uint8_t kF1 = 59;
inline constexpr std::uint8_t kF2 = 60;
inline constexpr std::uint8_t kF3 = 61;
inline constexpr std::uint8_t kF4 = 62;
inline constexpr std::uint8_t kF6 = 64;
inline constexpr std::uint8_t kF10 = 68;
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kPageUp = 73;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kPageDown = 81;
inline constexpr std::uint8_t kInsert = 82;
inline constexpr std::uint8_t kDelete = 83;
inline constexpr std::uint8_t kF11 = 133;
inline constexpr std::uint8_t kF12 = 134;
}  // namespace scan

struct DosKey {
    bool extended = false;  // true: 0, then `code` as the scan code
    std::uint8_t code = 0;
    bool operator==(const DosKey&) const = default;
};

struct Decoded {
    enum class Kind {
        Key,         // `key` holds the key; `consumed` bytes belong to it
        Ignored,     // a complete sequence of a key DOS does not have
        Incomplete,  // the bytes may be the start of a longer sequence
        Overlong,    // a sequence longer than any key's: `consumed` bytes are
                     // dropped, and the rest of it as it arrives
    };
    Kind kind = Kind::Incomplete;
    std::size_t consumed = 0;
    DosKey key;
};

// Decodes the first key in `bytes`. `moreMayFollow` false means no further
// bytes are coming now (the short wait passed, or the input ended): then an
// ESC that starts nothing complete is the Esc key on its own.
Decoded decodeKey(std::string_view bytes, bool moreMayFollow);

// The one reader of a program's input (the terminal, or a pipe): keys for
// the screen program and for single-key questions, whole lines for the line
// programs' answers, all taken from one buffer, so that a key question and
// the line questions after it share what was typed ahead.
class KeyReader {
  public:
    // From a pipe, a line feed is Enter and a CR LF pair one Enter.
    KeyReader(int fileDescriptor, bool fromPipe) : fd_(fileDescriptor), fromPipe_(fromPipe) {}

    // The next key; nothing once the input has ended.
    std::optional<DosKey> next();

    // Run now and then while a key is awaited without end (to draw the page
    // again when the program was stopped and continued, say).
    void whileWaiting(std::function<void()> action) { whileWaiting_ = std::move(action); }

    // The bytes up to the next line feed, which is taken away with them.
    struct Line {
        std::string bytes;
        bool ended = false;  // the line feed was there (false: the input ended first)
    };
    // The next line; nothing once the input has ended with no byte left.
    std::optional<Line> nextLine();

    // How long an ESC waits for the rest of a sequence.
    static constexpr int kEscapeWaitMs = 50;
    // How often a wait without end runs the action given to whileWaiting.
    static constexpr int kWaitingCheckMs = 200;

  private:
    // Waits at most timeoutMs (-1: as long as it takes) and adds what came;
    // false on time-out or at the end of the input.
    bool readMore(int timeoutMs);
    void dropRestOfSequence();

    int fd_;
    bool fromPipe_;
    bool ended_ = false;
    bool afterCarriageReturn_ = false;
    bool droppingSequence_ = false;  // the rest of an overlong sequence is skipped
    std::string pending_;
    std::function<void()> whileWaiting_;
};

}  // namespace platform::keyboard
