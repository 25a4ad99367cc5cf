// The colours korvane paints with, as the DOS colour text screen has them: an
// attribute holds the character's colour in its low four bits and the
// background's in the next three (bit 7 makes the character blink).
#pragma once

#include <cstdint>

namespace korvane {

using Attribute = std::uint8_t;

// The sixteen colours of the DOS text screen; the first eight may also be
// backgrounds.
namespace colour {
enum Colour : std::uint8_t {
    kBlack = 0,
    kBlue = 1,
    kGreen = 2,
    kCyan = 3,
    kRed = 4,
    kMagenta = 5,
    kBrown = 6,
    kLightGrey = 7,
    kDarkGrey = 8,
    kLightBlue = 9,
    kLightGreen = 10,
    kLightCyan = 11,
    kLightRed = 12,
    kLightMagenta = 13,
    kYellow = 14,
    kWhite = 15,
};
}  // namespace colour

constexpr Attribute onBackground(colour::Colour text, colour::Colour background) {
    return static_cast<Attribute>(text | background << 4);
}

// The attributes korvane's screens use.
namespace palette {
using namespace colour;
inline constexpr Attribute kBlackOnBlack = onBackground(kBlack, kBlack);
inline constexpr Attribute kLightBlueOnBlack = onBackground(kLightBlue, kBlack);
inline constexpr Attribute kLightRedOnBlack = onBackground(kLightRed, kBlack);
inline constexpr Attribute kBlueOnBlue = onBackground(kBlue, kBlue);
inline constexpr Attribute kCyanOnBlue = onBackground(kCyan, kBlue);
inline constexpr Attribute kLightGreyOnBlue = onBackground(kLightGrey, kBlue);
inline constexpr Attribute kLightBlueOnBlue = onBackground(kLightBlue, kBlue);
inline constexpr Attribute kLightGreenOnBlue = onBackground(kLightGreen, kBlue);
inline constexpr Attribute kLightCyanOnBlue = onBackground(kLightCyan, kBlue);
inline constexpr Attribute kWhiteOnBlue = onBackground(kWhite, kBlue);
inline constexpr Attribute kCyanOnCyan = onBackground(kCyan, kCyan);
inline constexpr Attribute kLightCyanOnCyan = onBackground(kLightCyan, kCyan);
inline constexpr Attribute kYellowOnCyan = onBackground(kYellow, kCyan);
inline constexpr Attribute kWhiteOnCyan = onBackground(kWhite, kCyan);
inline constexpr Attribute kYellowOnRed = onBackground(kYellow, kRed);
inline constexpr Attribute kWhiteOnRed = onBackground(kWhite, kRed);
inline constexpr Attribute kMagentaOnMagenta = onBackground(kMagenta, kMagenta);
inline constexpr Attribute kLightMagentaOnMagenta = onBackground(kLightMagenta, kMagenta);
inline constexpr Attribute kYellowOnMagenta = onBackground(kYellow, kMagenta);
inline constexpr Attribute kWhiteOnMagenta = onBackground(kWhite, kMagenta);
inline constexpr Attribute kBlackOnLightGrey = onBackground(kBlack, kLightGrey);
inline constexpr Attribute kWhiteOnLightGrey = onBackground(kWhite, kLightGrey);
}  // namespace palette

}  // namespace korvane
