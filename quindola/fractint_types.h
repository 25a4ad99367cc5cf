// What quindola knows of Fractint's fractal types: how far each one's whole
// view reaches, which ones have no view to zoom, and which ones Fractint
// zooms with arbitrary precision.
#pragma once

#include <optional>
#include <string_view>

namespace quindola {

struct FractintType {
    std::string_view name;
    // The bottom and top of the type's own view, which it shows when an
    // entry gives none: its whole picture.
    double ymin = 0, ymax = 0;
};

// The type of `type=NAME` as Fractint reads it: any letter case, a trailing
// "*" dropped. Nothing for a name Fractint does not know.
std::optional<FractintType> fractintType(std::string_view name);

// The magnification of the type's whole view: 2 / its height.
long double wholeViewMagnification(const FractintType& type);

// Types whose pictures have no view to zoom into: L-systems, IFS, plasma,
// diffusion, cellular automata and ants.
bool hasNoView(const FractintType& type);

// Types that Fractint zooms with arbitrary precision beyond double's:
// mandel, julia, manzpower, julzpower and dividebrot5.
bool zoomsWithArbitraryPrecision(const FractintType& type);

// Beyond this magnification a type without arbitrary precision shows no
// more detail: its pictures are made of doubles.
inline constexpr long double kDoublePrecisionMagnification = 1e13L;

}  // namespace quindola
