// A picture held against what its line asks, from the parameters Fractint
// stored in it: the runner's check of each picture it moves in, and the
// check of a folder's pictures against entries edited since.
#pragma once

#include <string>
#include <vector>

#include "platform/fractint_gif_parameters.h"
#include "render/asked_settings.h"

namespace render {

// What keeps a new picture out of the collection: no Fractint parameters
// (unless the line asks gif87a=yes, which saves none), another type, another
// iteration limit than the line asks, or a calculation not complete. Empty
// when the picture is what was asked.
std::vector<std::string> madePictureProblems(const platform::FractintParametersReading& reading,
                                             const AskedSettings& asked);

// What the PAR text sets that the picture does not show: type, view
// (corners= or center-mag=), params=, maxiter=, inside=, outside=.
std::vector<std::string> staleDifferences(const platform::FractintParameters& picture,
                                          const AskedSettings& asked);

// The corners Fractint makes of a center-mag= value, or nothing for a value it refuses.
std::optional<platform::FractintCorners> cornersOfCenterMag(const std::string& value);

}  // namespace render
