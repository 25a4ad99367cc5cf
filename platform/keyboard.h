// The keyboard: the decoder turns what an xterm-compatible terminal sends (ESC
// [ and ESC O forms, ESC [ n ~ forms, UTF-8 characters) into the DOS key codes
// of platform/dos_keys.h, and the one reader of a program's input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/dos_keys.h"

namespace platform::keyboard {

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
