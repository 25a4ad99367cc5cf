// The folders of a search list such as PATH: the same split on every system,
// at ":" on Unix and at ";" on Windows, where a folder name holds a colon.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/environment.h"
#include "support/case_name.h"

namespace {

using Folders = std::vector<std::string>;

struct SplitCase {
    const char* name;
    const char* list;
    char separator;
    Folders folders;
};

class PathListSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(PathListSplit, KeepsEveryElementInOrder) {
    const SplitCase& c = GetParam();
    EXPECT_EQ(platform::splitPathList(c.list, c.separator), c.folders);
}

INSTANTIATE_TEST_SUITE_P(
    BothForms, PathListSplit,
    testing::Values(SplitCase{"EmptyUnixList", "", ':', {}},
                    SplitCase{"EmptyWindowsList", "", ';', {}},
                    SplitCase{"UnixFolders",
                              "/usr/local/bin:/usr/bin:/bin",
                              ':',
                              {"/usr/local/bin", "/usr/bin", "/bin"}},
                    // Empty elements stay: a caller may give them a meaning of its own.
                    SplitCase{"UnixEmptyElementsKept", ":/a::/b:", ':', {"", "/a", "", "/b", ""}},
                    // The drive's colon and the backslashes belong to the folder.
                    SplitCase{"WindowsDriveColonsKept",
                              "C:\\FRACTINT;C:\\WINDOWS\\system32",
                              ';',
                              {"C:\\FRACTINT", "C:\\WINDOWS\\system32"}},
                    SplitCase{"WindowsEmptyElementsKept",
                              "C:\\FRACTINT\\;;D:\\",
                              ';',
                              {"C:\\FRACTINT\\", "", "D:\\"}},
                    // A Unix name may hold a ";", a Windows one a ":".
                    SplitCase{
                        "UnixNameWithSemicolon", "/odd;name:/bin", ':', {"/odd;name", "/bin"}},
                    SplitCase{"WindowsBlankInName", "C:\\A B;Z:", ';', {"C:\\A B", "Z:"}}),
    testsupport::CaseName());

// PATH itself is split at this system's separator.
TEST(SearchPathFolders, SplitsPathAtThisSystemsSeparator) {
    const std::string previous = platform::environmentVariable("PATH").value_or("");
#ifdef _WIN32
    const char* path = "C:\\FRACTINT;D:\\TOOLS";
    ASSERT_EQ(_putenv_s("PATH", path), 0);
#else
    const char* path = "/opt/fractint:/usr/bin";
    ASSERT_EQ(setenv("PATH", path, 1), 0);
#endif
    Folders folders = platform::searchPathFolders();
#ifdef _WIN32
    _putenv_s("PATH", previous.c_str());
#else
    setenv("PATH", previous.c_str(), 1);
#endif
#ifdef _WIN32
    EXPECT_EQ(folders, (Folders{"C:\\FRACTINT", "D:\\TOOLS"}));
#else
    EXPECT_EQ(folders, (Folders{"/opt/fractint", "/usr/bin"}));
#endif
}

}  // namespace
