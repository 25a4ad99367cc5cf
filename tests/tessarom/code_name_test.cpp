// The code-name check: normalising, the running number taken off the end,
// the first free number found among the GIF files on the disk, and the GIF
// base names built from code name and number.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/console_capture.h"
#include "support/scratch_dir.h"
#include "tessarom/code_name.h"

namespace {

// Checks how a typed code name is split into name and number, and how the two are joined again
// into GIF base names. For each table row the test puts the GIF files into a scratch folder,
// stores the given text in a RunState, calls checkCodeName and compares the verdict, the messages
// and the changed state. The number in the state is the last one used, so the first new picture
// gets the next higher one. Two further tests cover a folder with 999 numbers taken and
// gifBaseName by itself.
struct CodeNameCase {
    // The test body does not read this. As part of a gtest test name it must be unique and keep to
    // letters, digits and underscores.
    const char* name;
    std::string given;
    std::vector<std::string> gifFilesOnDisk;
    bool valid;
    // This and the number are compared for accepted names alone; in a refused row their values
    // have no effect.
    std::string codeName;
    std::int32_t gifNumber;
    // Holds the text of both output streams, one after the other.
    std::string transcript;
};

class CodeNameCheck : public ::testing::TestWithParam<CodeNameCase> {};

TEST_P(CodeNameCheck, NormalisesAndFindsTheFirstFreeNumber) {
    const CodeNameCase& c = GetParam();
    ScratchDir dir;
    // The folder must be filled before the check runs, since the check looks there for numbers in
    // use.
    for (const auto& name : c.gifFilesOnDisk)
        ScratchDir::write(name, "GIF89a");
    auto state = std::make_unique<tessarom::RunState>();
    state->codeName = c.given;
    state->gifNumber = 5;  // what an earlier check left
    ConsoleCapture capture;
    bool valid = tessarom::checkCodeName(*state, capture.console());
    // What is said: a refusal is an error line, on stderr alone.
    EXPECT_EQ(capture.transcript() + capture.errors(), c.transcript);
    // Something on stderr has to go together with a refusal: an accepted name that prints its GIF
    // message there would fail here.
    EXPECT_EQ(capture.errors().empty(), c.valid);
    EXPECT_EQ(valid, c.valid);
    if (c.valid) {
        EXPECT_EQ(state->codeName.str(), c.codeName);
        EXPECT_EQ(state->gifNumber, c.gifNumber);
    }
}

const std::string kTooLong = "Maximum length of the code name is 5 (plus optional 3 digits).\n";

// A number above zero at the end is taken as given, without a search: wow027 gives 27 although
// WOW001.GIF exists. Without one, or with 000, the first gap counts: with 001, 002 and 004 on disk
// 003 is free, so the state gets 2. If 001 is free the state gets 0 and nothing is said, even when
// 002 exists. The length is checked after the digits are taken off, so ABCDEF001 fails for its six
// letters.
INSTANTIATE_TEST_SUITE_P(
    Cases, CodeNameCheck,
    ::testing::Values(
        CodeNameCase{"RunningNumberTakenOffTheEnd", "wow027", {"WOW001.GIF"}, true, "WOW", 27, ""},
        CodeNameCase{"FirstFreeNumberAmongTheGifFiles",
                     "WOW",
                     {"WOW001.GIF", "WOW002.GIF", "WOW004.GIF"},
                     true,
                     "WOW",
                     2,
                     "\nGIF files with this code name were found.\n"
                     "The new GIF files will begin with WOW003.GIF\n\n"},
        // Found without regard to letter case, as DOS does.
        CodeNameCase{"GifFilesFoundInAnyLetterCase",
                     " wow ",
                     {"wow001.gif"},
                     true,
                     "WOW",
                     1,
                     "\nGIF files with this code name were found.\n"
                     "The new GIF files will begin with WOW002.GIF\n\n"},
        CodeNameCase{"NumberOneFreeNeedsNoMessage", "WOW", {"WOW002.GIF"}, true, "WOW", 0, ""},
        CodeNameCase{"RunningNumberZeroLooksForAFreeOne",
                     "WOW000",
                     {"WOW001.GIF"},
                     true,
                     "WOW",
                     1,
                     "\nGIF files with this code name were found.\n"
                     "The new GIF files will begin with WOW002.GIF\n\n"},
        CodeNameCase{"DigitsAloneAreTheNumber", "123", {"124.GIF"}, true, "", 123, ""},
        // A number alone names no GIF file: no search, no misleading message.
        CodeNameCase{"ZerosAloneSearchNothing", "000", {"001.GIF"}, true, "", 0, ""},
        CodeNameCase{"EmptyKeepsTheEarlierNumber", "", {}, true, "", 5, ""},
        CodeNameCase{"BlankBeforeTheNumber", "AB 12", {}, true, "AB", 12, ""},
        CodeNameCase{"NameTooLong", "TOOLONG", {}, false, "", 0, kTooLong},
        CodeNameCase{"NameTooLongBeforeTheNumber", "ABCDEF001", {}, false, "", 0, kTooLong},
        CodeNameCase{"StarRefused",
                     "A.B*",
                     {},
                     false,
                     "",
                     0,
                     "Illegal character * in the specified code name.\n"},
        CodeNameCase{"QuoteRefused",
                     "A\"B",
                     {},
                     false,
                     "",
                     0,
                     "Illegal character \" in the specified code name.\n"},
        CodeNameCase{"PunctuationAllowed", "!#$%", {}, true, "!#$%", 0, ""},
        CodeNameCase{"MorePunctuationAllowed", "(-@_", {}, true, "(-@_", 0, ""},
        // A Windows command interpreter would act on these in SAVENAME=.
        CodeNameCase{"AmpersandRefused",
                     "B&W",
                     {},
                     false,
                     "B&W",
                     0,
                     "Illegal character & in the specified code name.\n"},
        CodeNameCase{"CaretRefused",
                     "X^Y",
                     {},
                     false,
                     "X^Y",
                     0,
                     "Illegal character ^ in the specified code name.\n"},
        CodeNameCase{"BracesAndTildeAllowed", "{}~", {}, true, "{}~", 0, ""}),
    testsupport::CaseName());

TEST(CodeNameCheck, AllThreeDigitNumbersTakenGoesOnWithFourDigits) {
    ScratchDir dir;
    // Names are built with gifBaseName, giving ABCDE001 to ABCDE999, which fills every three-digit
    // number without a gap.
    for (int n = 1; n <= 999; ++n)
        ScratchDir::write(tessarom::gifBaseName("ABCDE", n) + ".GIF", "");
    auto state = std::make_unique<tessarom::RunState>();
    state->codeName = "ABCDE";
    ConsoleCapture capture;
    // The state and the message are worth checking only after an accepted name, so a refusal ends
    // the test here.
    ASSERT_TRUE(tessarom::checkCodeName(*state, capture.console()));
    // The last number taken, not the free one: the next picture is 1000, and the message must
    // already show the code name cut to ABCD.
    EXPECT_EQ(state->gifNumber, 999);
    EXPECT_NE(capture.transcript().find("The new GIF files will begin with ABCD1000.GIF\n"),
              std::string::npos);
}

TEST(GifBaseName, NeverLongerThanEightCharacters) {
    struct Case {
        std::string codeName;
        std::int32_t number;
        std::string expected;
    };
    // The number has at least three digits, filled up with zeros, and the code name is cut to the
    // room that is left: 10000 takes five places, so ABCD keeps ABC. One letter stays even when
    // the digits alone would fill all eight places: A with 12345678 loses the leading 1 instead.
    // An empty code name leaves just the digits, as in 007.
    const Case cases[] = {
        {"WOW", 1, "WOW001"},        {"WOW", 27, "WOW027"},        {"ABCDE", 999, "ABCDE999"},
        {"ABCDE", 1000, "ABCD1000"}, {"WOW", 1000, "WOW1000"},     {"ABCD", 1000, "ABCD1000"},
        {"ABCD", 10000, "ABC10000"}, {"ABCDE", 40000, "ABC40000"}, {"", 7, "007"},
        {"A", 12345678, "A2345678"},
    };
    for (const Case& c : cases) {
        // The inputs are added to the failure message because all cases share this one line.
        EXPECT_EQ(tessarom::gifBaseName(c.codeName, c.number), c.expected)
            << c.codeName << " " << c.number;
    }
}

}  // namespace
