#include "quindola/frame_names.h"

#include <string>

#include "platform/batch_safety.h"
#include "platform/dos_names.h"
#include "quindola/refusal.h"

namespace quindola {
namespace {

constexpr std::size_t kDosBaseNameLength = 8;

int digitsOf(std::uint64_t number) {
    int digits = 1;
    while (number >= 10) {
        number /= 10;
        ++digits;
    }
    return digits;
}

}  // namespace

std::optional<std::string> frameNameFault(std::string_view name) {
    if (name.size() > kDosBaseNameLength) {
        // A control character is not shown: the report stays one line.
        if (platform::hasControlCharacter(name))
            return std::string("the frame name is longer than the 8 characters of a DOS name");
        return "the frame name \"" + std::string(name.substr(0, kDosBaseNameLength)) +
               "...\" is longer than the 8 characters of a DOS name";
    }
    for (char c : name) {
        const std::string_view one(&c, 1);
        // quindola.bat may run in DOS or in cmd.exe, which reads "&" and "^"
        // as its own: a frame name holds neither.
        if (c == '.' || c == '&' || c == '^' || !platform::isValidDosName(one) ||
            platform::isUnsafeBatchName(one)) {
            // A control character is not shown: the report stays one line.
            const std::string shown = platform::hasControlCharacter(one)
                                          ? std::string("a control character")
                                          : "\"" + std::string(one) + "\"";
            return "the frame name holds " + shown +
                   ", which a DOS name or a batch line cannot carry";
        }
    }
    return std::nullopt;
}

FrameNames planFrameNames(std::string_view name, std::uint64_t firstFrame,
                          std::uint64_t lastFrame) {
    if (name.empty())
        return FrameNames{};
    const int digits = digitsOf(lastFrame);
    if (static_cast<std::size_t>(digits) >= kDosBaseNameLength) {
        refuse("the last frame's number " + std::to_string(lastFrame) + " has " +
               std::to_string(digits) + " digits: no room is left for the frame name");
    }
    FrameNames names{std::string(name.substr(0, kDosBaseNameLength - digits)), digits};
    // Only a one-digit number can end a device name (COM1, LPT3).
    for (std::uint64_t frame = firstFrame; digits == 1 && frame <= lastFrame; ++frame) {
        if (platform::isDosDeviceName(frameName(names, frame))) {
            refuse("the frame name " + frameName(names, frame) + " is a DOS device, not a file");
        }
    }
    return names;
}

std::string frameName(const FrameNames& names, std::uint64_t frame) {
    const std::string number = std::to_string(frame);
    const std::size_t zeros =
        number.size() < static_cast<std::size_t>(names.digits) ? names.digits - number.size() : 0;
    return names.stem + std::string(zeros, '0') + number;
}

}  // namespace quindola
