// The words a program was started with, as UTF-8 on every system, as the file
// calls take names. On Unix they are the C runtime's argv as it stands. On
// Windows the runtime's argv is in the ANSI code page, which holds few of a
// name's letters ("MÜLLER.PAR" arrives as "M?LLER.PAR" or not at all): the
// words are read once more from the UTF-16 command line.
#pragma once

#include <string>
#include <vector>

namespace platform {

class ProgramArguments {
  public:
    ProgramArguments(int argc, char** argv);

    // In the shape of main's own, for the callers that take them.
    int argc() const { return static_cast<int>(words_.size()); }
    char** argv() { return pointers_.data(); }

  private:
    std::vector<std::string> words_;  // the program's name first
    std::vector<char*> pointers_;     // into words_, then a null pointer
};

}  // namespace platform
