// The picture names of `quindola /N=NAME`: NAME followed by the frame's
// number, zero-padded to the digits the last frame needs, with NAME cut at
// its end so that the whole stays a DOS name of at most 8 characters: ZM0 ...
// ZM4 for frames 0 to 4, and ZOOM0000 ... ZOOM1000 from NAME ZOOMIN for
// frames 0 to 1000.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quindola {

// Why NAME cannot start the frames' names, or nothing when it can: it must
// be 1 to 8 characters of a DOS name without a point, none of them one that
// a batch line cannot carry (platform/dos_names.h, platform/batch_safety.h).
std::optional<std::string> frameNameFault(std::string_view name);

struct FrameNames {
    std::string stem;  // NAME as far as it fits; "" when the frames are unnamed
    int digits = 0;    // of every frame number
};

// Plans the names of frames first..last for a NAME without fault ("" plans
// unnamed frames). Throws RunTimeError 106 when the last frame's number
// leaves NAME no character, or a frame's name would be a DOS device (COM1).
FrameNames planFrameNames(std::string_view name, std::uint64_t firstFrame, std::uint64_t lastFrame);

// The picture name of a frame: "ZM007".
std::string frameName(const FrameNames& names, std::uint64_t frame);

}  // namespace quindola
