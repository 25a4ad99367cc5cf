// The names of the pictures that batch lines promise: a base name that
// Fractint saves as NAME.GIF and DOS keeps as a file, distinct from every
// other picture name of the same batch run. One rule for every program that
// writes SAVENAME=.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/dos_names.h"

namespace platform {

// True when Fractint saves a picture of this base name as NAME.GIF in a file
// DOS can hold: 1 to 8 characters valid in a DOS name, no point (Fractint adds
// ".GIF" only to a name without one) and no device name.
bool isValidPictureName(std::string_view baseName);

// The first 8 characters of an entry name with every character that is no
// part of a valid picture name (a point, a blank, " * + , / : ; < = > ? [ \ ]
// |, DEL or a control character) made "_"; letter case kept. Empty for an
// empty name.
std::string pictureNameFromEntry(std::string_view entryName);

// Picture names given so far in one batch run, compared without regard to
// letter case as DOS compares file names. A name that is taken (given before,
// a device name, or promised by an earlier run to another entry) is changed by
// a running number over its last characters: SPIRAL1 becomes SPIRAL2, MANDELBR
// becomes MANDELB1, then MANDEL10 ... MANDEL99, MANDE100 ...
//
// What earlier runs promised (korvane's done list, tessarom's batch files) is
// told first: an entry then keeps the name it had, so that its picture in the
// folder is found again under that name, and no other entry takes it, so that
// no picture of another entry is taken for this one's.
class DistinctPictureNames {
  public:
    static constexpr std::string_view kEmptyNameReplacement = "NONAME";

    void clear() {
        given_.clear();
        lastTry_.clear();
        earlierByEntry_.clear();
        earlierNames_.clear();
    }

    // An earlier run named the picture of the entry `entryKey` (compared as
    // given: callers pass one form, such as upper case) `name`. A name that is
    // no valid picture name is ignored; of several records for one entry the
    // last holds.
    void recordEarlier(std::string_view entryKey, std::string_view name);

    bool hasEarlier(std::string_view entryKey) const {
        return earlierByEntry_.count(std::string(entryKey)) != 0;
    }

    // The name of the entry `entryKey`'s picture: the one an earlier run gave
    // it while no entry of this run has it, else `name` made distinct from the
    // names given so far and from those promised to other entries.
    std::string giveTo(std::string_view entryKey, std::string name);

    // `name` made distinct, for an entry with no record of its own.
    std::string give(std::string name);

  private:
    bool isTaken(const std::string& candidate) const;

    struct Try {
        std::int32_t number;
        std::string candidate;
    };
    // The names given, upper-cased, each packed into the eight bytes it fills
    // at most: a run of 100,000 pictures keeps about 4 MB of names.
    std::unordered_set<std::uint64_t> given_;
    // Per name met taken: the number and candidate that the last search ended
    // with. Names are never given back (nor are promised ones), so every
    // earlier candidate is still taken and the next search goes on from there:
    // thousands of entries of one name cost no more than thousands of
    // different names.
    std::unordered_map<std::string, Try> lastTry_;
    // What earlier runs promised: per entry its name, and every such name.
    std::unordered_map<std::string, std::string> earlierByEntry_;
    std::unordered_set<std::uint64_t> earlierNames_;
};

}  // namespace platform
