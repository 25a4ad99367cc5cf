// The command line a program start on Windows is given: each word must come
// back as the same word, and cmd.exe must find no command in it.
#include "platform/windows_command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

TEST(WindowsCommandLine, PlainWordsStayPlainOthersAreQuoted) {
    struct Case {
        std::vector<std::string> words;
        std::string line;
    } cases[] = {
        {{"C:\\windows\\system32\\cmd.exe", "/c", "DIR", "*.BAT"},
         "C:\\windows\\system32\\cmd.exe /c DIR *.BAT"},
        {{"cmd", "/c", "DIR", "A B\\*.BAT"}, "cmd /c DIR \"A B\\*.BAT\""},
        {{"cmd", "/c", "DIR", ""}, "cmd /c DIR \"\""},
        // cmd.exe's own characters are taken as they are inside quotes.
        {{"cmd", "/c", "DIR", "X&DEL *.*"}, "cmd /c DIR \"X&DEL *.*\""},
        {{"cmd", "/c", "DIR", "A|B>C<D^E"}, "cmd /c DIR \"A|B>C<D^E\""},
        {{"cmd", "/c", "DIR", "%PATH%"}, "cmd /c DIR \"%PATH%\""},
        {{"cmd", "/c", "DIR", "(X)"}, "cmd /c DIR \"(X)\""},
        // A backslash before the closing quote is doubled, or the quote would be escaped.
        {{"prog", "C:\\MY PARS\\"}, "prog \"C:\\MY PARS\\\\\""},
        {{"prog", "C:\\PARS\\"}, "prog C:\\PARS\\"},
    };
    for (const Case& c : cases) {
        std::optional<std::string> line = windowsCommandLine(c.words);
        ASSERT_TRUE(line.has_value()) << c.line;
        EXPECT_EQ(*line, c.line);
    }
}

TEST(WindowsCommandLine, WordsThatCannotBeQuotedSafelyAreRefused) {
    // A double quote would end the quoting for cmd.exe; a line end ends its command.
    for (std::string word : {"A\"&DEL *.*", "A\nDEL *.*", "A\rB"}) {
        EXPECT_FALSE(windowsCommandLine({"cmd", "/c", "DIR", word}).has_value()) << word;
    }
}

}  // namespace
}  // namespace platform
