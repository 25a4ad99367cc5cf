// Fractint's video modes are named by the key that picks them in its menu:
// F1 to F12 alone, and F1 to F10 with Shift, Ctrl or Alt (SF1, CF1, AF1 ...).
// A key it does not know makes "video=" fail, and with it the whole picture.
#pragma once

#include <optional>
#include <string_view>

namespace platform {

// True for F1-F12, SF1-SF10, CF1-CF10 and AF1-AF10, in any letter case:
// the whole key, so SF10 is not SF1 and F13 is no key.
bool isFractintVideoKey(std::string_view key);

// The picture size in pixels that a key gives with the fractint.cfg that
// comes with Fractint 20.04 (its standard assignment of keys to modes).
struct VideoSize {
    int width;
    int height;
};

// The size a standard key stands for, in any letter case; nothing for a key
// that the standard fractint.cfg leaves free (F1, which is help, F11, F12,
// CF9, CF10, AF7 to AF10) or for no key at all. A user's own fractint.cfg may
// assign other sizes.
std::optional<VideoSize> standardVideoSize(std::string_view key);

}  // namespace platform
