#include "platform/line_console.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/console_capture.h"
#include "support/separator_line.h"

namespace {

// Runs `body` on a console whose input is `input`, and answers what it wrote:
// its plain transcript.
std::string transcriptOf(const std::string& input,
                         const std::function<void(platform::LineConsole&)>& body) {
    ConsoleCapture capture(input);
    body(capture.console());
    return capture.transcript();
}

}  // namespace

TEST(LineConsole, PlainTranscriptLeavesOutErasedTexts) {
    std::string text = transcriptOf("", [](platform::LineConsole& console) {
        console.write("sorting ...");
        console.eraseLine();
        console.writeLine("list");
        console.write("one, two, ");
        console.eraseBack(2);
        console.writeLine();
    });
    EXPECT_EQ(text, "list\none, two\n");
}

TEST(LineConsole, EightyColumnsMakeOneScreenLine) {
    std::string text = transcriptOf("", [](platform::LineConsole& console) {
        console.separatorLine();
        EXPECT_EQ(console.column(), 1);
        console.write(std::string(85, 'x'));
        EXPECT_EQ(console.column(), 6);
        console.writeLine();
    });
    EXPECT_EQ(text, testsupport::kSeparatorLine + "\n" + std::string(80, 'x') + "\nxxxxx\n");
}

TEST(LineConsole, PipedAnswersAreEchoedAndTheAnswerLineCanBeRewritten) {
    std::string text = transcriptOf("m*.par\r\nlast", [](platform::LineConsole& console) {
        console.write("Name: ");
        EXPECT_EQ(console.readLine().value_or("?"), "m*.par");
        console.eraseLineAbove();
        console.writeLine("Name: M*.PAR");
        console.write("More: ");
        EXPECT_EQ(console.readLine().value_or("?"), "last");  // no line end before the input ends
        EXPECT_FALSE(console.readLine().has_value());
    });
    EXPECT_EQ(text, "Name: M*.PAR\nMore: last\n");
}

TEST(LineConsole, SingleKeysComeOneByteAtATime) {
    transcriptOf("xY", [](platform::LineConsole& console) {
        EXPECT_EQ(console.readKey(), 'x');
        EXPECT_EQ(console.readKey(), 'Y');
        EXPECT_FALSE(console.readKey().has_value());
    });
}

TEST(LineConsole, KeysAndLinesShareOneReader) {
    // A cursor key is one key (0), Esc before another key is Esc and then that
    // key, and the line after a key question starts right after its key.
    transcriptOf("\x1b[Ay\x1bnrest\n", [](platform::LineConsole& console) {
        EXPECT_EQ(console.readKey(), 0);
        EXPECT_EQ(console.readKey(), 'y');
        EXPECT_EQ(console.readKey(), 27);
        EXPECT_EQ(console.readKey(), 'n');
        EXPECT_EQ(console.readLine().value_or("?"), "rest");
    });
}
