#include "platform/program_arguments.h"

namespace platform {

// The words as the system hands them over (program_arguments_*.cpp).
std::vector<std::string> systemProgramWords(int argc, char** argv);

ProgramArguments::ProgramArguments(int argc, char** argv) : words_(systemProgramWords(argc, argv)) {
    for (std::string& word : words_)
        pointers_.push_back(word.data());
    pointers_.push_back(nullptr);
}

}  // namespace platform
