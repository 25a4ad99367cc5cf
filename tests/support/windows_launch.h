// The programs' Windows build run by the same tests: when the environment
// variable WINDOWS_PROGRAMS_DIR names the folder of korvane.exe, tessarom.exe
// and quindola.exe (scripts/build-windows.sh), every piped run and terminal
// session of a program that has a NAME.exe there starts `wine NAME.exe` in
// its place, headless and quiet, in the Wine prefix of WINEPREFIX. Helper
// programs (sh, yes) stay native.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// The folder of the Windows programs, or "" when the native ones run.
std::string windowsProgramsDir();
inline bool programsRunUnderWine() {
    return !windowsProgramsDir().empty();
}

// The command words that start `program` with `args`: the program itself, or
// wine with the program's NAME.exe.
std::vector<std::string> launchWords(const std::string& program,
                                     const std::vector<std::string>& args);

// The environment a run under Wine needs on top of the test's own: no
// display, no debug output, and a PATH given by the test (Unix form) handed
// to the Windows program in its own form through WINEPATH, since Wine builds
// a program's PATH from its prefix and WINEPATH.
void adaptEnvironmentForWine(std::vector<std::pair<std::string, std::string>>& environment);

// `output` without the lines that Wine itself writes to the program's stderr
// ("wine: Read access denied for device ...", when a program asks for the
// volume of Z:, the Unix root): they are not the program's output.
std::string withoutWineMessages(std::string output);

// The folders of a Unix search list in Windows form: "/a/b" is Z:\a\b.
std::string windowsPathList(const std::string& unixList);

}  // namespace testsupport

// Leaves out a test, or the rest of it, that cannot hold for the Windows
// programs under Wine; `why` says what was measured.
#define SKIP_UNDER_WINE(why)                    \
    if (!testsupport::programsRunUnderWine()) { \
    } else                                      \
        GTEST_SKIP() << "Windows programs under Wine: " << why
