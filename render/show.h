// fractint-render --show: a picture's parameters as Fractint stored them in
// the GIF, shown, or written as a PAR entry that renders the picture again.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/fractint_gif_parameters.h"

namespace render {

// Reads a picture's file through the bounded reader; a file that cannot be
// opened has no parameters, with the reason.
platform::FractintParametersReading readPictureParameters(const std::filesystem::path& picture);

// A number as Fractint reads it back exactly: the shortest text of the double.
std::string exactNumber(double value);

std::string cornersText(const platform::FractintCorners& corners);
std::string centerMagText(const platform::FractintCorners& corners);
// params= up to the last that is not 0 (at least one: params= zeroes the rest).
std::string paramsText(const platform::FractintParameters& parameters);
// hh:mm:ss.hh as Fractint shows a calculation time.
std::string calcTimeText(long hundredths);

// The lines --show prints for one picture (LF ends).
std::string shownParameters(const std::string& name, const platform::FractintParameters& p);

// A PAR entry (CR LF line ends) that renders the picture again: the entry's
// name from the picture's, Fractint's own settings reset first.
std::string parEntry(const std::string& pictureName, const platform::FractintParameters& p);

// One line for the report page: type, view, iterations and calculation
// time, or why the picture has no parameters.
std::string pictureSummary(const std::filesystem::path& picture);

// fractint-render --show [--par] PICTURE...: 0 when every picture had its
// parameters, 1 otherwise.
int showPictures(const std::vector<std::string>& pictures, bool asParEntries);

}  // namespace render
