/*
 * Picks a command file name that is free or already carries tessarom's mark, then writes the
 * startup words there under that mark, so a later run can reuse the name.
 */
#include "tessarom/startup_file.h"

#include "platform/dos_files.h"
#include "platform/dos_search.h"

namespace tessarom {
namespace {

constexpr int kOtherNames = 9;  // NAME.AR1 to NAME.AR9

// True when the file is missing, or is one that tessarom wrote.
bool mayBeWritten(const std::string& fileName) {
    if (!platform::dosEntryExists(fileName))
        return true;
    platform::DosTextReader reader;
    // An entry that exists but cannot be opened counts as foreign, so the search moves on to the
    // next name.
    if (reader.open(fileName) != 0)
        return false;
    std::string firstLine;
    // Reading stops at the mark's length, so the batch name written after it does not spoil the
    // comparison.
    reader.readLine(firstLine, kStartupFileMark.size());
    reader.close();
    return firstLine == kStartupFileMark;
}

}  // namespace

std::optional<std::string> startupFileName(std::string_view baseName) {
    const std::string base(baseName);
    if (mayBeWritten(base + ".ARG"))
        return base + ".ARG";
    for (int n = 1; n <= kOtherNames; ++n) {
        const std::string candidate = base + ".AR" + std::to_string(n);
        if (mayBeWritten(candidate))
            return candidate;
    }
    return std::nullopt;
}

int writeStartupFile(const std::string& fileName, std::string_view batName,
                     std::string_view startupParms) {
    platform::DosTextWriter file;
    if (int error = file.create(fileName); error != 0)
        return error;
    file.writeLine(std::string(kStartupFileMark) + std::string(batName));
    std::size_t at = startupParms.find_first_not_of(' ');
    while (at != std::string_view::npos) {
        const std::size_t end = startupParms.find(' ', at);
        // For "A=1  B=2" the words start at 0 and 5; the last has end == npos, which substr clamps
        // and the next search turns into the loop's end.
        file.writeLine(startupParms.substr(at, end - at));
        at = startupParms.find_first_not_of(' ', end);
    }
    return file.close();
}

}  // namespace tessarom
