// GIF base names taken from entry names, distinct within a run.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/batch_safety.h"
#include "platform/picture_names.h"

namespace tessarom {

// A GIF base name holds at most 8 characters, as a DOS file name does.
inline constexpr std::size_t kMaxGifBaseLength = 8;

// The first 8 characters of the entry name, every character but a letter or
// a digit turned into "_", trailing "_" removed (A.B.C gives A_B_C, ZOOM--
// gives ZOOM). May come out empty.
std::string gifNameFromEntry(std::string_view entryName);

// The picture names given so far in a run (the one rule for every picture
// name written).
using EntryGifNames = platform::DistinctPictureNames;

// The key by which the batch files know an entry: its "@PARFILE/ENTRY" word
// as the line holds it (without the "@"), in capitals.
std::string gifNameKey(std::string_view parFileReference);

// Tells `names` what the batch files in the current folder promise: the
// SAVENAME= of each line that names an entry by "@PARFILE/ENTRY". An entry
// of this run then keeps the picture name an earlier run gave it, and no
// other entry takes a name that a batch file gives to another, so that no
// picture in the folder is taken for another entry's. The lines are read as
// `interpreter` reads them (the entry's word stays as written: it is the key).
void recordEarlierGifNames(EntryGifNames& names, platform::BatchInterpreter interpreter);

}  // namespace tessarom
