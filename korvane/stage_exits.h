// Checks shared by korvane's stages: every file operation ends the run with
// the run-time error report when it fails, and answers are read as whole keys.
#pragma once

#include <string_view>

namespace korvane {

// Does nothing for 0; otherwise ends the run with the run-time error report
// "<action> <fileName>" and the DOS error number as exit status.
void checkFileOperation(int dosError, std::string_view action, std::string_view fileName);

// Reads one answer key. An extended key (0 and its scan code) counts as one
// key whose code is 0, so that its scan code never answers the next question.
char readAnswerKey();

}  // namespace korvane
