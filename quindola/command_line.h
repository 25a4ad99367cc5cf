// What quindola takes from its command line, in any order and letter case:
// /G (a steady zoom ratio), /E (ease in and out), /B (both ends as frames),
// /N=NAME (named frames) and /V=KEY (a video mode), and @FILE/ENTRY (a zoom
// into a PAR file entry). Every other word is ignored, as DOS programs of
// its kind do.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quindola {

struct ZoomOptions {
    bool geometric = false;  // /G: the axes zoom by a steady ratio
    bool eased = false;      // /E: the way starts and stops slowly
    bool bothEnds = false;   // /B: the start view first, the target view last
    std::string frameName;   // /N=NAME in code page 437: "" for unnamed pictures
    std::string videoKey;    // /V=KEY, upper-cased: "" for none
    // "@FILE/ENTRY": the entry to zoom into; "" for the dialogue of the two views.
    std::string entryReference;
};

// Reads the options from the words. Throws RunTimeError 106 with its reason
// for a frame name or a video key that cannot be used (and for /N or /V
// without one) and for a second @FILE/ENTRY; a later /N= or /V= replaces an
// earlier one.
ZoomOptions readOptions(const std::vector<std::string_view>& words);

// What the command line takes, as plain text (--help).
std::string usageText();

}  // namespace quindola
