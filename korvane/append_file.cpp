/*
 * Opens the file, then completes an unfinished last line with CR LF, answering the first error.
 */
#include "korvane/append_file.h"

namespace korvane {

int openForAddingLines(platform::DosTextWriter& file, std::string_view dosName) {
    if (int error = file.openAppend(dosName); error != 0)
        return error;
    if (file.lastLineUnfinished())
        return file.write("\r\n");
    return 0;
}

}  // namespace korvane
