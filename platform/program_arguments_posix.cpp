// On a POSIX system the words are bytes already, UTF-8 in a UTF-8 locale.
#include <string>
#include <vector>

namespace platform {

std::vector<std::string> systemProgramWords(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

}  // namespace platform
