#include "korvane/entry_choice.h"

namespace korvane {
namespace {

// Under noGif a missing picture settles the entry: it is chosen unasked.
bool decidedByMissingPicture(const RunSettings& settings, const EntryFacts& entry) {
    return settings.noGif && entry.pictureMissing;
}

// The done list matters only while its check is on.
bool listedAsDone(const RunSettings& settings, const EntryFacts& entry) {
    return settings.chkDun && entry.inDoneList;
}

}  // namespace

bool entryIsAsked(const RunSettings& settings, const EntryFacts& entry) {
    if (decidedByMissingPicture(settings, entry))
        return false;
    if (settings.ask)
        return true;
    return listedAsDone(settings, entry) && !settings.skipQuestions;
}

bool entryIsChosen(const RunSettings& settings, const EntryFacts& entry, char answer) {
    if (decidedByMissingPicture(settings, entry))
        return true;
    if (entryIsAsked(settings, entry))
        return answer == 'Y' || answer == 'y';
    if (!listedAsDone(settings, entry))
        return true;
    return settings.skipAnswer;  // listed, not asked: SKIPQUES=BATCH batches it
}

}  // namespace korvane
