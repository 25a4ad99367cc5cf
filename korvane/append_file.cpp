#include "korvane/append_file.h"

#include <fstream>

namespace korvane {
namespace {

// True when the file holds text whose last byte is no line end.
bool endsInsideALine(const std::string& hostPath) {
    std::ifstream file(hostPath, std::ios::binary | std::ios::ate);
    if (!file || file.tellg() <= 0)
        return false;
    file.seekg(-1, std::ios::end);
    char last = 0;
    if (!file.get(last))
        return false;
    return last != '\n' && last != '\r';
}

}  // namespace

int openForAddingLines(platform::DosTextWriter& file, std::string_view dosName) {
    if (int error = file.openAppend(dosName); error != 0)
        return error;
    // Looked at after the Ctrl-Z cut, so the end is that of the text kept.
    if (endsInsideALine(file.hostPath()))
        return file.write("\r\n");
    return 0;
}

}  // namespace korvane
