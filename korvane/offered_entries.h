// The entries of the PAR file that the scan and the menu offer: the pictures
// Fractint reaches by the reference a batch line writes, each with the name of
// its picture. Definitions and comment blocks are no pictures and pass unseen;
// a picture Fractint cannot be sent to is noted with its reason for the
// writer's notice.
#pragma once

#include <optional>
#include <string>
#include <unordered_set>

#include "korvane/run_state.h"
#include "platform/dos_files.h"
#include "platform/par_entries.h"
#include "platform/picture_names.h"

namespace korvane {

struct OfferedEntry {
    platform::ParEntry entry;
    // SAVENAME= and the picture checks: the name the done list records for
    // the entry, else the first 8 characters of the reference made a valid
    // picture name, distinct in the PAR file and from the pictures the done
    // list records for other entries. Every picture of the file gets its name
    // in file order, chosen or not, so that an entry's picture keeps its name
    // from run to run.
    std::string pictureName;

    bool getsLine() const { return !pictureName.empty(); }
};

class OfferedEntries {
  public:
    // The done list must be loaded: its records are the names earlier runs
    // gave.
    OfferedEntries(RunState& state, platform::DosTextReader& file);

    // The next picture entry; nothing at the end of the scan. A picture that
    // can get no line comes with an empty picture name, already noted.
    std::optional<OfferedEntry> next();

  private:
    RunState& state_;
    platform::ParEntryReader entries_;
    platform::DistinctPictureNames pictureNames_;
    // Names of the done list with the 15 characters older runs kept.
    std::unordered_set<std::string> olderNames_;
};

}  // namespace korvane
