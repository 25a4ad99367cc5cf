// The run of quindola: its options, the batch file, the dialogue, the plan of
// the zoom and the lines, in this order.
#pragma once

#include <string_view>
#include <vector>

namespace quindola {

// One whole run on the command-line words (argv[1..]). Ends normally with
// quindola.bat written; every other end throws platform::RunTimeError (or
// ProgramExit at the end of the input), and leaves an earlier quindola.bat as
// it was.
void runQuindola(const std::vector<std::string_view>& words);

}  // namespace quindola
