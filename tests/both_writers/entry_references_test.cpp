// Header lines as Fractint reads them, against what each writer makes of
// them: the reference written after "@T.PAR/", or the reason the entry gets
// no line. Both korvane and tessarom read PAR files through one reader; each
// case runs through both programs' scan and writer.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "korvane/run_state.h"
#include "platform/letter_case.h"
#include "platform/par_entries.h"
#include "support/case_name.h"
#include "support/fixtures.h"
#include "support/scratch_dir.h"
#include "writer_runs.h"

namespace {

using platform::NoLineReason;

struct HeaderCase {
    const char* name;
    std::string parText;
    std::vector<std::string> written;   // references after "@T.PAR/", upper-cased, in order
    std::vector<NoLineReason> leftOut;  // the reasons of the entries without a line
};

const std::string kBody = "  reset=2004 type=mandel\r\n  }\r\n";

std::string entry(const std::string& header) {
    return header + "\r\n" + kBody;
}

const HeaderCase kCases[] = {
    // The name ends at a blank, tab, "(", ";", "[" or "{".
    {"NameEndsAtParenthesis", entry("fn(z)+fn(pix)      {"), {"FN"}, {}},
    {"NameEndsAtBracket", entry("A[B] {"), {"A"}, {}},
    // A ";" between the name and its "{" starts a comment: the "{" opens nothing.
    {"SemicolonEndsTheName", entry("SEMI;COLON {") + entry("next {"), {"NEXT"}, {}},
    {"CommentBeforeTheBrace", entry("Name ; note {") + entry("next {"), {"NEXT"}, {}},
    {"NameEndsAtTab", entry("Tab\tname {"), {"TAB"}, {}},
    {"BraceGluedToTheName",
     entry("1_LightningBrot{ ; The mini Mandelbrot at the top of the set."),
     {"1_LIGHTNINGBROT"},
     {}},
    {"GluedBraceWithoutComment", entry("Hypercomplex{"), {"HYPERCOMPLEX"}, {}},
    // Leading blanks and tabs are skipped.
    {"LeadingBlanks", entry(" Jewelry_1          {  ; Delicate Halley"), {"JEWELRY_1"}, {}},
    {"LeadingTab", entry("\tSin_Waves { ; Dynamical System Fractal"), {"SIN_WAVES"}, {}},
    // Lines Fractint never takes for an entry.
    {"CommentLineWithBrace",
     "; if (strlocn[hashentry] != 0 && lentest < MAXTEST-1-sizeof(int)) {\r\n" + entry("after {"),
     {"AFTER"},
     {}},
    {"SecondBraceOnTheHeaderLine", entry("dbl { {") + entry("next {"), {"NEXT"}, {}},
    {"LineWithoutBrace", "loose words\r\n" + entry("next {"), {"NEXT"}, {}},
    {"BodyNeverClosed", entry("first {") + "second {\r\n  reset=2004\r\n", {"FIRST"}, {}},
    {"EntryOnOneLine", "one { reset type=mandel }\r\n" + entry("two {"), {"ONE", "TWO"}, {}},
    // Definitions and comment blocks are no pictures.
    {"Definitions",
     entry("frm:MultiExp   { ; Jim Muth") + entry("ifs:fern {") + entry("lsys:plant {") +
         entry("par:set {") + entry("picture {"),
     {"PICTURE"},
     {}},
    {"CommentBlock", entry("Comment{;By: Paul PGD Derbyshire") + entry("art {"), {"ART"}, {}},
    // Entries Fractint cannot be sent to.
    {"NameHoldsSlash",
     entry("01/17              {") + entry("01 {"),
     {"01"},
     {NoLineReason::holdsSlash}},
    {"EmptyName", entry("{ ; no name") + entry("named {"), {"NAMED"}, {NoLineReason::emptyName}},
    {"ExactDuplicateInAnyCase",
     entry("Spiral {") + entry("SPIRAL {"),
     {"SPIRAL"},
     {NoLineReason::sameName}},
    {"SharesTheFirst18",
     entry("ABCDEFGHIJKLMNOPQRS {") + entry("abcdefghijklmnopqrT {"),
     {"ABCDEFGHIJKLMNOPQR"},
     {NoLineReason::sharesReference}},
    // An entry left out by a writer's own rule still owns its reference.
    // The line holds the reference alone: a character past it does no harm.
    {"UnsafeCharacterPastTheReference",
     entry("ABCDEFGHIJKLMNOPQR&X {") + entry("ABCDEFGHIJKLMNOPQRSY {"),
     {"ABCDEFGHIJKLMNOPQR"},
     {NoLineReason::sharesReference}},
    {"UnsafeEntryStillOwnsItsReference",
     entry("A\"B {") + entry("a\"b {"),
     {},
     {NoLineReason::sameName}},
    {"SlashEntryOwnsItsReference",
     entry("a/b {") + entry("A/B {"),
     {},
     {NoLineReason::holdsSlash, NoLineReason::sameName}},
};

std::map<NoLineReason, int> countOf(const std::vector<NoLineReason>& reasons) {
    std::map<NoLineReason, int> counts;
    for (NoLineReason reason : reasons)
        ++counts[reason];
    return counts;
}

std::vector<std::string> referencesIn(const std::string& batchFile) {
    return wordsAfter(batchFile, "@T.PAR/", true);
}

class EntryReferences : public testing::TestWithParam<HeaderCase> {
  protected:
    void check(const Written& written) {
        const HeaderCase& c = GetParam();
        EXPECT_EQ(referencesIn(written.batchFile), c.written);
        EXPECT_EQ(written.leftOut, countOf(c.leftOut));
    }
    ScratchDir scratch_;
};

TEST_P(EntryReferences, Korvane) {
    ScratchDir::write("T.PAR", GetParam().parText);
    check(korvaneRun("T.PAR", "T.BAT"));
}

TEST_P(EntryReferences, Tessarom) {
    ScratchDir::write("T.PAR", GetParam().parText);
    tessarom::RunState state;
    state.parCount = 1;
    check(tessaromRun(state, "T"));
}

INSTANTIATE_TEST_SUITE_P(HeaderLines, EntryReferences, testing::ValuesIn(kCases),
                         testsupport::CaseName{});

}  // namespace

namespace {

// Over whole real PAR files both programs write the same references, in the
// same order (korvane's batch holds the first 100 of them).
TEST(EntryReferencesOfRealFiles, BothProgramsWriteTheSame) {
    for (const char* file :
         {"par/96_msg_3.par", "par/diverse.par", "par/fml_9801.par", "par/pderbysh.par",
          "par/examples.par", "par/alltypes.par", "par/festlite.par"}) {
        SCOPED_TRACE(file);
        ScratchDir scratch;
        testsupport::copyFixture(file, "T.PAR");
        tessarom::RunState state;
        state.parCount = 1;
        const std::vector<std::string> byTessarom = referencesIn(tessaromRun(state, "T").batchFile);
        const std::vector<std::string> byKorvane =
            referencesIn(korvaneRun("T.PAR", "T.BAT").batchFile);
        ASSERT_FALSE(byTessarom.empty());
        const std::size_t count = std::min<std::size_t>(byTessarom.size(), korvane::kSelectionSize);
        EXPECT_EQ(byKorvane,
                  std::vector<std::string>(byTessarom.begin(), byTessarom.begin() + count));
    }
}

}  // namespace
