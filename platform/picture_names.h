// The names of the pictures that batch lines promise: a base name that
// Fractint saves as NAME.GIF and DOS keeps as a file, distinct from every
// other picture name of the same batch run. One rule for every program that
// writes SAVENAME=.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dos_names.h"
#include "platform/picture_names_table.h"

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
        names_.clear();
        nextNumbers_.clear();
        stemForms_.clear();
        earlierByEntry_.clear();
    }

    // An earlier run named the picture of the entry `entryKey` (compared as
    // given: callers pass one form, such as upper case) `name`. A name that is
    // no valid picture name is ignored; of several records for one entry the
    // last holds.
    void recordEarlier(std::string_view entryKey, std::string_view name);

    bool hasEarlier(std::string_view entryKey) const { return earlierName(entryKey) != 0; }

    // The name of the entry `entryKey`'s picture: the one an earlier run gave
    // it while no entry of this run has it, else `name` made distinct from the
    // names given so far and from those promised to other entries.
    std::string giveTo(std::string_view entryKey, std::string name);

    // `name` made distinct, for an entry with no record of its own.
    std::string give(std::string name);

  private:
    bool isTaken(std::string_view candidate) const;
    // The packed name an earlier run gave the entry, or 0.
    std::uint64_t earlierName(std::string_view entryKey) const;
    // Marks the name given; false when it was given already.
    bool markGiven(std::string_view name);

    // Per name met (upper-cased): whether this run gave it, whether an
    // earlier run promised it.
    static constexpr std::uint8_t kGiven = 1;
    static constexpr std::uint8_t kPromised = 2;
    PackedNameTable<std::uint8_t> names_;
    // A numbered name is the name's first characters followed by the number:
    // the names of one count of digits after one beginning (upper-cased) form
    // a family, tried by all the names they may come from. Names are never
    // given back, so every number of a family below the one kept here is
    // taken for good, and no number is tried twice in a run.
    PackedNameTable<std::uint32_t> nextNumbers_;
    // Per name met taken (upper-cased): the letter case its numbered names
    // keep, that of the first one met taken.
    PackedNameTable<std::uint64_t> stemForms_;
    // What earlier runs promised, per entry: the packed name, by a 64-bit
    // hash of the entry's key (16 bytes a record, nothing allocated for it: a
    // run may read back 100,000 of them). Two keys of one hash would share a
    // record: for a million records, about one chance in 10^7.
    PackedNameTable<std::uint64_t> earlierByEntry_;
};

}  // namespace platform
