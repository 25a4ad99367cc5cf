// The run settings and the run state that every stage of korvane shares.
// One instance of each lives in main and is handed to the stages by reference.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/batch_safety.h"
#include "platform/text.h"

namespace korvane {

using platform::Text;

struct RunSettings {
    bool addDun = false;
    bool appendBat = false;
    bool ask = false;
    bool chkDun = false;
    bool skipQuestions = false;
    bool skipAnswer = false;
    bool noGif = false;
    bool resumeIfExist = false;
    bool saveNameFromEntry = false;
    Text<8> saveName;
    Text<3> saveTime;
    bool saveTimeGiven = false;
    Text<5> maxIter;
    bool maxIterGiven = false;
    Text<12> mapFile;
    bool mapGiven = false;
    // As given, whole: Fractint has keys of 4 characters (SF10, CF10, AF10).
    Text<25> videoMode;
    bool videoGiven = false;
    bool plain = false;
    bool menu = false;
    // Which interpreter runs the batch: how "&" and "^" are written (key INTERPRETER=).
    platform::BatchInterpreter interpreter = platform::defaultBatchInterpreter();
};

struct SelectionEntry {
    Text<20> name;
    Text<8> pictureName;  // the base name its line saves the picture under
    Text<60> description;
    std::int16_t lineNumber = 0;
    std::int16_t tag = 0;
};

struct DoneRecord {
    Text<20> name;
    Text<8> gifName;
};

// Entries left out for one reason: how many, and the first few names.
struct EntriesWithoutLine {
    int count = 0;
    std::vector<std::string> firstNames;
};

inline constexpr int kMaxParams = 11;
inline constexpr std::size_t kNoLineReasons = 5;
inline constexpr int kSelectionSize = 100;
inline constexpr int kDoneTableSize = 1000;

struct RunState {
    RunSettings settings;

    std::array<Text<15>, kMaxParams> params;  // params[0] is parameter 1
    std::int16_t paramCount = 0;              // parameters given (may exceed the table)
    // Parameter 2 as typed, up to the 18 characters by which Fractint knows
    // an entry: the name a /D run records (a file name keeps 15).
    Text<18> doneEntryName;
    // Parameter 2 whole is one word of a batch line (see isBatchLineWord):
    // a /D run records nothing else.
    bool doneEntryNameIsOneWord = false;
    // Parameter 3 of a /D run: the name the entry's picture was saved under,
    // where it is not the name's first 8 characters.
    Text<15> donePictureName;
    Text<15> parFileName;
    Text<15> batFileName;

    char lastKey = 0;
    Text<80> messageLine1;
    Text<80> messageLine2;

    std::array<SelectionEntry, kSelectionSize> selectionTable;  // records 1..100 at 0..99
    std::int16_t selectedCount = 0;
    // Chosen entries that did not fit into the table, so the user can be told.
    int selectionOverflow = 0;
    Text<25> firstLeftOutName;  // the first of them
    // Entries of the PAR file that Fractint cannot be sent to by name, by
    // reason (platform::NoLineReason): met by the scan or the menu's reading,
    // reported by the writer.
    std::array<EntriesWithoutLine, kNoLineReasons> withoutLine;

    bool batchWritten = false;  // the batch file got at least one entry

    std::array<DoneRecord, kDoneTableSize> doneTable;
    std::int16_t doneCount = 0;

    // Parameter number n (1-based) as typed, empty outside the table.
    std::string_view param(int n) const {
        return n >= 1 && n <= kMaxParams ? params[n - 1].view() : std::string_view();
    }
};

// Empties every record of the selection table.
inline void clearSelectionTable(RunState& state) {
    for (SelectionEntry& entry : state.selectionTable)
        entry = SelectionEntry{};
}

}  // namespace korvane
