// Small helpers of korvane: the split of a KEY=value line, the file test and
// the two brace tests on a PAR line.
#pragma once

#include <string>
#include <string_view>

#include "korvane/run_state.h"
#include "platform/letter_case.h"
#include "platform/text.h"

namespace korvane {

using platform::upperCase;

// True when a directory entry of that name (wildcards allowed, any
// attribute) exists in the directory ("" = the current one, or the path the
// name holds). Letter case does not matter.
bool fileExistsIn(std::string_view directory, std::string_view fileName);

// True when the picture file (a name and its extension) is a whole GIF in the
// current directory (isWholeGif), of the size that the settings' video mode
// gives where they name one: an empty or cut file is no picture. A name that
// is no valid DOS name names no picture: an entry such as sp_2+??? or Sah.001
// has none, whatever files its wildcards or its parts cut to 8 and 3
// characters would match as a pattern.
bool pictureFileExists(std::string_view fileName, const RunSettings& settings);

bool hasOpenBrace(std::string_view line);
bool hasCloseBrace(std::string_view line);

// Splits KEY=value: returns the upper-cased key and leaves the value (from
// the character after "=" to the next blank, codes 0 and 13 left out,
// upper-cased, at most 25 characters) in lastValue.
std::string splitKeyValue(std::string_view line, platform::Text<25>& lastValue);

}  // namespace korvane
