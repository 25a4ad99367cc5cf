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

// The 80-column wrap is the screen's: a log keeps a longer text whole. A
// text that ends at column 80 (the separator, a full row of a table) ends
// its row there, as on the screen, where a line end then leaves an empty row.
TEST(LineConsole, ALogKeepsLongTextsWholeAndFullRowsApart) {
    std::string text = transcriptOf("", [](platform::LineConsole& console) {
        console.separatorLine();
        console.write(std::string(85, 'x'));
        console.writeLine();
        console.write(std::string(40, 'y'));
        console.write(std::string(40, 'y'));
        console.writeLine("z");
        console.write(std::string(80, 'w'));
        console.writeLine();
    });
    EXPECT_EQ(text, testsupport::kSeparatorLine + "\n" + std::string(85, 'x') + "\n" +
                        std::string(80, 'y') + "\nz\n" + std::string(80, 'w') + "\n\n");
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
