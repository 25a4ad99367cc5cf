// Processes: this program's number, and starting another program directly,
// with its words as separate arguments (no shell between, so nothing in a
// word can change what is run), and waiting for it to end. Its output goes
// where ours goes.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// Runs `program` (a path, or a name looked up along PATH) with the arguments
// and waits. Its exit status, or nothing when it could not be started.
std::optional<int> runProgram(const std::string& program,
                              const std::vector<std::string>& arguments);

// This program's process number (a name of its own for a file, say).
unsigned long currentProcessId();

// True while a process of that number runs on this machine (one that runs
// under another user counts too); false once none does.
bool processIsRunning(unsigned long id);

}  // namespace platform
