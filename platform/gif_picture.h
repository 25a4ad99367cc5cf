// When a picture is there: a whole GIF, not a name alone. A renderer killed
// while it saved leaves an empty or cut file, and a broken one may write a
// header and nothing more; such a file is no picture, so the tools batch its
// entry again and the runner renders it again.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/video_keys.h"

namespace platform {

// True when the file at `hostPath` begins with the signature GIF87a or
// GIF89a, its logical screen is `expectedSize` where one is given, and its
// last byte is the GIF trailer (";"). Reads only those bytes.
bool isWholeGif(const std::string& hostPath, std::optional<VideoSize> expectedSize = {});

// The same for the file named `dosName` in any letter case in `folder` (""
// for the current folder, else ending in "/"): false when there is none.
bool wholeGifIn(const std::string& folder, std::string_view dosName,
                std::optional<VideoSize> expectedSize = {});

}  // namespace platform
