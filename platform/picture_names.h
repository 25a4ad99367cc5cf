// The names of the pictures that batch lines promise: a base name that
// Fractint saves as NAME.GIF and DOS keeps as a file, distinct from every
// other picture name of the same batch run. One rule for every program that
// writes SAVENAME=.
#pragma once

#include <cstdint>
#include <functional>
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
// | or a control character) made "_"; letter case kept. Empty for an empty
// name.
std::string pictureNameFromEntry(std::string_view entryName);

// Picture names given so far in one batch run, compared without regard to
// letter case as DOS compares file names. A name that is taken (given before,
// a device name, or said to be taken by the caller) is changed by a running
// number over its last characters: SPIRAL1 becomes SPIRAL2, MANDELBR becomes
// MANDELB1, then MANDEL10 ... MANDEL99, MANDE100 ...
class DistinctPictureNames {
  public:
    static constexpr std::string_view kEmptyNameReplacement = "NONAME";

    // Names of pictures in the folder that belong to other entries: upper-cased.
    using TakenElsewhere = std::function<bool(std::string_view upperName)>;

    DistinctPictureNames() = default;
    explicit DistinctPictureNames(TakenElsewhere takenElsewhere)
        : takenElsewhere_(std::move(takenElsewhere)) {}

    void clear() {
        given_.clear();
        lastTry_.clear();
    }
    // Makes `name` distinct from the names given so far and records it.
    std::string give(std::string name);

  private:
    bool isTaken(const std::string& candidate) const;

    struct Try {
        std::int32_t number;
        std::string candidate;
    };
    TakenElsewhere takenElsewhere_;
    // The names given, upper-cased, each packed into the eight bytes it fills
    // at most: a run of 100,000 pictures keeps about 4 MB of names.
    std::unordered_set<std::uint64_t> given_;
    // Per name met taken: the number and candidate that the last search ended
    // with. Names are never given back, so every earlier candidate is still
    // taken and the next search goes on from there: thousands of entries of one
    // name cost no more than thousands of different names.
    std::unordered_map<std::string, Try> lastTry_;
};

}  // namespace platform
