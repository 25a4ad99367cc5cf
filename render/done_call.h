// The done list's call after a picture, `korvane /D NAME [PICTURE]`: its
// words as DOS hands them over, and its answer read as korvane documents
// it (status 1 after recording, or when the entry was there already; a
// run-time error's number, or 1 with another window, when it could not).
#pragma once

#include <string>
#include <vector>

namespace render {

// The words after "/D", split at blanks as a DOS program's runtime splits
// them: NAME, then PICTURE where the line names one.
std::vector<std::string> doneCallWords(const std::string& afterD);

struct DoneAnswer {
    bool recorded = false;  // the entry is in the done list now
    std::string reason;     // why not, in korvane's words where it gave them
};

// Reads korvane's exit status and what it wrote (its page and its errors).
DoneAnswer readDoneAnswer(int status, const std::string& output);

}  // namespace render
