// The two ways a korvane run ends that every stage can take: the orderly
// finish with its exit status, and the end by a file operation that failed.
#pragma once

#include <string_view>

namespace korvane {

// Light grey on black, the cursor at column 1 of row 20 below the last
// message window, and the run ends with the status. The screen stays.
[[noreturn]] void finishRun(int status);

// Does nothing for 0; otherwise ends the run with the run-time error report
// "<action> <fileName>" and the DOS error number as exit status.
void checkFileOperation(int dosError, std::string_view action, std::string_view fileName);

}  // namespace korvane
