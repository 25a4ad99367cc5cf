// GIF base names taken from entry names, distinct within a run.
#pragma once

#include <string>
#include <string_view>

#include "platform/picture_names.h"

namespace tessarom {

// The first 8 characters of the entry name, every character but a letter or
// a digit turned into "_", trailing "_" removed (A.B.C gives A_B_C, ZOOM--
// gives ZOOM). May come out empty.
std::string gifNameFromEntry(std::string_view entryName);

// The picture names given so far in a run (the one rule for every picture
// name written).
using EntryGifNames = platform::DistinctPictureNames;

}  // namespace tessarom
