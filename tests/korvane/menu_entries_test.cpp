// Reading the menu's entry list from a PAR file and turning tags into the
// selection that the batch writer reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korvane/menu_entries.h"
#include "platform/par_entries.h"
#include "platform/program_exit.h"
#include "support/scratch_dir.h"

namespace korvane {
namespace {

// The fixed-width fields hold their trailing blanks, so expected values need them too. Text longer
// than the length is cut by resize.
std::string padded(std::string text, std::size_t length) {
    text.resize(length, ' ');
    return text;
}

// The two belong together: readEntries puts the entries into the state's selectionTable and their
// number into the menu.
struct MenuRead {
    RunState state;
    MenuState menu;
};

// Reads `contents` as the PAR file MENU.PAR in a scratch folder.
void readFrom(MenuRead& read, const std::string& contents) {
    // The folder lives only until this function returns, so readEntries must finish with the file
    // by then. The name is written in lower case and looked up in upper case.
    ScratchDir scratch;
    ScratchDir::write("menu.par", contents);
    read.state.parFileName = "MENU.PAR";
    readEntries(read.state, read.menu);
}

TEST(MenuEntries, HeadersGiveReferenceDescriptionAndLineNumber) {
    const std::string longComment(60, 'c');
    const std::string contents =
        "; a {comment} line holds a brace too\r\n"  // 1: a comment, no entry
        "\r\n"                                      // 2
        "Dragon             { ; a dragon\r\n"       // 3
        "  reset=1960 }\r"                          // 4 (lone CR)
        "x{\n}\n"                                   // 5, 6
        "where_did_all_the_spirals_go { ;x\r\r\n"   // 7 (CR CR LF)
        "}\r\n"                                     // 8
        "frm:Formula {\r\n}\r\n"                    // 9, 10: no picture
        "Long               {;" +
        longComment + "\r\n}\r\n" +                      // 11, 12
        "Near               {" + std::string(55, 'n') +  // 13: 55 characters stay
        "\r\n}\r\n";
    MenuRead read;
    readFrom(read, contents);

    // The comment with a brace and the frm: header are not among the five, and they do not count
    // as left out either. ASSERT stops here on a wrong count, before the loop compares slots.
    ASSERT_EQ(read.menu.entryCount, 5);
    EXPECT_EQ(read.menu.headersLeftOut, 0);
    struct Expected {
        std::string name;
        std::string description;
        int lineNumber;
    };
    // In the long name the first 18 characters end at "the_", and the description starts with the
    // "p" in column 20, so the "s" in column 19 appears in neither. Near has no ";" after its
    // brace, so columns 21 to 75 give 55 characters, one more than for Long.
    const Expected expected[] = {
        {"Dragon             ", padded("a dragon", 54), 3},
        {padded("x", 19), std::string(54, ' '), 5},
        // The name column shows the reference (18 characters); the description
        // starts at column 20 whatever stands there.
        {"where_did_all_the_ ", padded("pirals_go { ;x", 54), 7},
        // Up to column 75: 54 characters of the comment, shorter than 53 is not.
        {"Long               ", std::string(54, 'c'), 11},
        {"Near               ", std::string(55, 'n'), 13},
    };
    for (int i = 0; i < 5; ++i) {
        const SelectionEntry& entry = read.state.selectionTable[static_cast<std::size_t>(i)];
        SCOPED_TRACE("entry " + std::to_string(i + 1));
        EXPECT_EQ(entry.name.str(), expected[i].name);
        EXPECT_EQ(entry.description.str(), expected[i].description);
        EXPECT_EQ(entry.lineNumber, expected[i].lineNumber);
        EXPECT_EQ(entry.tag, 0);
    }
}

TEST(MenuEntries, EntriesWithoutLineAreNotedNotListed) {
    MenuRead read;
    // Names are compared without regard to case, so the second spiral is a repeat and the first
    // one keeps its place. The third name is turned down for its slash.
    readFrom(read, "Spiral {\r\n}\r\nspiral {\r\n}\r\n01/17 {\r\n}\r\n");
    EXPECT_EQ(read.menu.entryCount, 1);
    const auto& sameName =
        read.state.withoutLine[static_cast<std::size_t>(platform::NoLineReason::sameName)];
    EXPECT_EQ(sameName.count, 1);
    // The noted name keeps the spelling of the header that was turned down.
    EXPECT_EQ(sameName.firstNames, std::vector<std::string>{"spiral"});
    EXPECT_EQ(
        read.state.withoutLine[static_cast<std::size_t>(platform::NoLineReason::holdsSlash)].count,
        1);
}

TEST(MenuEntries, EmptyFileAndFileWithoutBracesGiveNoEntries) {
    for (const std::string contents : {"", "; only comments\r\n\r\n", "\x1a\x1a\x1a"}) {
        MenuRead read;
        readFrom(read, contents);
        EXPECT_EQ(read.menu.entryCount, 0);
        EXPECT_EQ(read.menu.headersLeftOut, 0);
    }
}

TEST(MenuEntries, HeadersPastTheTableAreCountedNotStored) {
    std::string contents;
    for (int i = 1; i <= 103; ++i)
        contents += "e" + std::to_string(i) + " {\r\n}\r\n";
    MenuRead read;
    readFrom(read, contents);
    EXPECT_EQ(read.menu.entryCount, kSelectionSize);
    EXPECT_EQ(read.menu.headersLeftOut, 3);
    EXPECT_EQ(read.state.selectionTable[99].name.str(), padded("e100", 19));
    EXPECT_EQ(read.state.selectionTable[99].lineNumber, 199);
}

TEST(MenuEntries, HeaderPastTheLastStorableLineNumberIsCountedNotStored) {
    std::string contents = "first {\r\n}\r\n";
    for (int line = 3; line <= 32767; ++line)
        contents += "\r\n";
    contents += "late {\r\n}\r\n";  // line 32768
    MenuRead read;
    readFrom(read, contents);
    EXPECT_EQ(read.menu.entryCount, 1);
    EXPECT_EQ(read.menu.headersLeftOut, 1);
    // The slot after the first entry must stay untouched, not hold a wrapped or cut line number.
    EXPECT_EQ(read.state.selectionTable[1].lineNumber, 0);
}

TEST(MenuEntries, MissingParFileEndsWithRunTimeError2) {
    ScratchDir scratch;
    RunState state;
    MenuState menu;
    state.parFileName = "NOPE.PAR";
    try {
        readEntries(state, menu);
        // FAIL records the failure and returns from the test, so reaching it means that
        // readEntries came back without an error.
        FAIL() << "no error";
    } catch (const platform::RunTimeError& error) {
        EXPECT_EQ(error.number, 2);
        EXPECT_NE(error.what.find("NOPE.PAR"), std::string::npos);
    }
}

TEST(MenuSelection, TaggedNamesMoveToTheFrontCutAtTheirBlank) {
    RunState state;
    MenuState menu;
    menu.entryCount = 8;
    for (int i = 0; i < 8; ++i) {
        auto& entry = state.selectionTable[static_cast<std::size_t>(i)];
        // The names look as the menu lists them, with blanks behind, so that buildSelection has
        // something to cut: "entry3 {" becomes "entry3".
        entry.name = padded("entry" + std::to_string(i + 1) + " {", 19);
    }
    state.selectionTable[6].name = "where_did_all_the_s";  // no blank: kept whole
    state.selectionTable[2].tag = 1;
    state.selectionTable[6].tag = 1;
    // The selection is built in the table itself. Entries 3 and 7 land in slots 0 and 1 in list
    // order and replace the names there, so the table no longer serves as the menu's list.
    buildSelection(state, menu);
    EXPECT_EQ(state.selectedCount, 2);
    EXPECT_EQ(state.selectionTable[0].name.str(), "entry3");
    EXPECT_EQ(state.selectionTable[1].name.str(), "where_did_all_the_s");

    for (auto& entry : state.selectionTable)
        entry.tag = 0;
    // A count left from an earlier selection must be replaced by 0, not kept or added to.
    state.selectedCount = 7;
    buildSelection(state, menu);
    EXPECT_EQ(state.selectedCount, 0);
}

TEST(MenuSelection, AllOfAFullTableTagged) {
    RunState state;
    MenuState menu;
    menu.entryCount = kSelectionSize;
    // With every entry tagged, each one keeps its own slot, up to the last at index 99.
    for (int i = 0; i < kSelectionSize; ++i) {
        auto& entry = state.selectionTable[static_cast<std::size_t>(i)];
        entry.name = "n" + std::to_string(i + 1) + " {";
        entry.tag = 1;
    }
    buildSelection(state, menu);
    EXPECT_EQ(state.selectedCount, kSelectionSize);
    EXPECT_EQ(state.selectionTable[0].name.str(), "n1");
    EXPECT_EQ(state.selectionTable[99].name.str(), "n100");
}

TEST(MenuSelection, CutAtSpace) {
    // Only a blank cuts, not a brace. A blank in first place leaves an empty name, and an empty
    // text stays empty.
    const std::pair<std::string, std::string> cases[] = {
        {"Dragon   { x", "Dragon"}, {"NoBlank{", "NoBlank{"}, {" lead", ""}, {"", ""}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(cutAtSpace(text), expected) << text;
}

TEST(MenuPaging, NothingMovesInAnEmptyList) {
    MenuState menu;
    // Entries are counted from 1, so an empty page shows as a bottom index of 0 below a top index
    // of 1.
    startFirstPage(menu);
    // The same menu goes through all six keys, so a shift made by one of them would also show in
    // the checks after the next.
    for (int key : {kKeyDown, kKeyUp, kKeyPgDn, kKeyPgUp, kKeyHome, kKeyEnd}) {
        EXPECT_FALSE(moveSelection(menu, key)) << key;
        EXPECT_EQ(menu.barRow, 4);
        EXPECT_EQ(menu.topIndex, 1);
        EXPECT_EQ(menu.bottomIndex, 0);
    }
}

}  // namespace
}  // namespace korvane
