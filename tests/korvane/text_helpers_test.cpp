// korvane's text helpers: the KEY=value split and the file test in a scratch
// folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "korvane/text_helpers.h"
#include "support/scratch_dir.h"

namespace korvane {
namespace {

TEST(SplitKeyValue, KeysAndValuesAsTheSettingsAndDoneListHaveThem) {
    struct Case {
        std::string line;
        std::string key;
        std::string value;
    };
    const Case cases[] = {
        {"MAP=altern.map ;the usual map", "MAP", "ALTERN.MAP"},
        {"ADDUN= Y", "ADDUN", " Y"},  // the first character after "=" is kept, a blank too
        {"ADDUN =Y", "ADDUN ", "Y"},  // nothing is trimmed
        {"Dragon=Dragon", "DRAGON", "DRAGON"},
        {"no equals sign here", "NO EQUALS SIGN HERE", ""},
        {"SAVETIME=", "SAVETIME", ""},
        {"a=b=c", "A", "B=C"},
        {"K=v\r", "K", "V"},
        {std::string("K=a\0b", 5), "K", "AB"},
        {"K=" + std::string(40, 'x'), "K", std::string(25, 'X')},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        platform::Text<25> value = "stale";
        EXPECT_EQ(splitKeyValue(c.line, value), c.key) << c.line;
        EXPECT_EQ(value.str(), c.value) << c.line;
    }
}

// The folder and the name joined as DOS joins them; the search's own rules
// are DosSearch's (tests/platform/dos_names_test.cpp).
TEST(FileExistsIn, JoinsTheFolderAndTheName) {
    ScratchDir scratch;
    std::filesystem::create_directory("pics");
    ScratchDir::write("pics/a.gif", "");

    EXPECT_TRUE(fileExistsIn("PICS", "A.GIF"));
    EXPECT_TRUE(fileExistsIn("PICS\\", "A.GIF"));
    EXPECT_TRUE(fileExistsIn("", "PICS\\A.GIF"));
    EXPECT_FALSE(fileExistsIn("", "A.GIF"));
    EXPECT_FALSE(fileExistsIn("NOPE", "A.GIF"));
}

}  // namespace
}  // namespace korvane
