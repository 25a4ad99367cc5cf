// A job made ready for a native renderer: its files under the names its
// line and entry write, and for Fractint's Unix port the words and the PAR
// and command files lower-cased as DOS Fractint reads them, video keys made
// sizes.
#include <gtest/gtest.h>

#include "render/native_job.h"
#include "render/xfractint.h"
#include "support/files.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(PortWords, LowerCasedAsDosFractintAndVideoKeysMadeSizes) {
    // Keys are lower-cased and so are most values, but those of colors= and comment= keep their
    // letters, and words that begin with @ stay whole as written.
    std::vector<std::string> line = {
        "VIDEO=SF5",     "@STRANGE.PAR/DR_Strange", "BATCH=YES", "MAP=Altern.MAP",
        "COLORS=0aB<3>", "Comment=Keep_This",       "video=f3",  "VIDEO=F11",
        "@Cmd.TXT",      "SaveName=MixedCase"};
    // The words keep their places one for one. SF5 becomes a view of 640 by 480 and F3 one of 320
    // by 200.
    std::vector<std::string> port = {"viewwindows=1/0.75/yes/640/480",
                                     "@STRANGE.PAR/DR_Strange",
                                     "batch=yes",
                                     "map=altern.map",
                                     "colors=0aB<3>",
                                     "comment=Keep_This",
                                     "viewwindows=1/0.75/yes/320/200",
                                     "video=f11",  // a free key: the port reports it
                                     "@Cmd.TXT",
                                     "savename=mixedcase"};
    EXPECT_EQ(render::portWords(line), port);
}

// With no name given, the last part of the path decides, so the folder fractint-20.04 plays no
// part. A given name takes over: it makes fractint-x the port, and the name other keeps even
// xfractint from being it.
TEST(PortWords, ThePortIsKnownByItsNameOrAsNamed) {
    EXPECT_TRUE(render::isUnixPort("/opt/fractint-20.04/xfractint", ""));
    EXPECT_TRUE(render::isUnixPort("xfractint", ""));
    EXPECT_TRUE(render::isUnixPort("/usr/local/bin/fractint-x", "xfractint"));
    EXPECT_FALSE(render::isUnixPort("/usr/bin/xfractint", "other"));
    EXPECT_FALSE(render::isUnixPort("/usr/bin/id", ""));
}

TEST(LowerCasedSettings, OnlyThePictureEntriesSettingsOfAParFile) {
    std::vector<std::string> par = {
        "; Header COMMENT {not an entry}",
        "Dr_Strange  { ; Opens THE portal",
        "  RESET TYPE=FN(Z)+FN(PIX) Function=CosXX ; a Comment kept",
        "  COLORS=000BEd<3>9GbV\\",
        "     ybXyaX<41>hHm  MAXITER=500",
        "  CORNERS=-2.6E1/1\\",
        "   E2 }",
        "Text BETWEEN Entries",
        "frm:MyFormula { Z=Pixel: Z=Z*Z+C, |Z|<=4 }",
        "lsys:Plant {",
        "  Axiom F",
        "  F=FF-[-F+F]",
        "}",
        "Semi;COLON { MAXITER=9 }",
        "Next {TYPE=MANDEL}",
    };
    // The colors= value runs on over the backslash, so ybXyaX<41>hHm keeps its letters, while
    // MAXITER after the blanks is a new word and is lower-cased. The corners= value runs on as
    // well, and its E2 becomes e2. Formula and L-system entries, marked by frm: and lsys:, stay as
    // they are.
    std::vector<std::string> lowered = {
        "; Header COMMENT {not an entry}",
        "Dr_Strange  { ; Opens THE portal",
        "  reset type=fn(z)+fn(pix) function=cosxx ; a Comment kept",
        "  colors=000BEd<3>9GbV\\",
        "     ybXyaX<41>hHm  maxiter=500",
        "  corners=-2.6e1/1\\",
        "   e2 }",
        "Text BETWEEN Entries",
        "frm:MyFormula { Z=Pixel: Z=Z*Z+C, |Z|<=4 }",
        "lsys:Plant {",
        "  Axiom F",
        "  F=FF-[-F+F]",
        "}",
        "Semi;COLON { MAXITER=9 }",  // no entry: its ";" comes before the "{"
        "Next {type=mandel}",
    };
    EXPECT_EQ(render::lowerCasedSettings(par, render::SettingsText::parFile), lowered);
}

// A command file has no entries, so its settings are lower-cased without waiting for a brace.
// Comments and the value of comment= keep their letters here too.
TEST(LowerCasedSettings, EveryWordOfACommandFile) {
    std::vector<std::string> file = {"MAXITER=500 ; A Comment", "SOUND=OFF COMMENT=Night_SKY"};
    std::vector<std::string> lowered = {"maxiter=500 ; A Comment", "sound=off comment=Night_SKY"};
    EXPECT_EQ(render::lowerCasedSettings(file, render::SettingsText::commandFile), lowered);
}

// A job folder as fractint-render prepares it: the line, and copies of the
// collection's files under the collection's names.
class NativeJob : public testing::Test {
  protected:
    // The files start under names whose letter case differs from the line's, such as strange.par
    // for @STRANGE.PAR, so that a test can see the renaming.
    void SetUp() override {
        fs::create_directories("job/in");
        testsupport::writeBytes("job/job",
                                "kind=line\nline=FRACTINT VIDEO=F3 @STRANGE.PAR/DR_STRANGE "
                                "MAP=Altern @PARMS.TXT BATCH=YES SAVENAME=DR_STRAN\n"
                                "picture=DR_STRAN.GIF\nmade=DR_STRAN.GIF\n");
        testsupport::writeBytes("job/in/strange.par", kPar);
        testsupport::writeBytes("job/in/parms.txt", "MAXITER=900 FORMULAFILE=Extra\r\n");
        // Each file holds its first name as its text, which tells after a renaming which file it
        // was.
        for (const char* name :
             {"ALTERN.MAP", "my.frm", "BLUES.MAP", "OTHER.FRM", "EXTRA.FRM", "SSTOOLS.INI"})
            testsupport::writeBytes(fs::path("job/in") / name, name);
    }

    static constexpr const char* kPar =
        "Dr_Strange { ; Opens the portal\r\n"
        "  TYPE=FORMULA FORMULAFILE=My.FRM COLORS=@Blues.MAP\r\n"
        "}\r\n";
    // As a member it is built before SetUp runs, and gtest makes a new fixture for each test, so
    // the two tests share no folder.
    ScratchDir scratch;
};

TEST_F(NativeJob, FilesNamedAsTheLineAndTheEntryWriteThem) {
    render::fitJobForNative("job", false);
    // Altern.map takes its letters from MAP=Altern in the line, Blues.MAP and My.FRM from the
    // entry, and Extra.frm from PARMS.TXT. OTHER.FRM and SSTOOLS.INI are named nowhere and keep
    // their names.
    EXPECT_EQ(testsupport::filesIn("job/in"),
              (std::vector<std::string>{"Altern.map", "Blues.MAP", "Extra.frm", "My.FRM",
                                        "OTHER.FRM", "PARMS.TXT", "SSTOOLS.INI", "STRANGE.PAR"}));
    // For a renderer other than the port only file names change: the text keeps its capitals and
    // DOS line ends, and the job gets no native-words= line.
    EXPECT_EQ(testsupport::readBytes("job/in/STRANGE.PAR"), kPar);
    EXPECT_EQ(testsupport::readBytes("job/in/Altern.map"), "ALTERN.MAP");
    EXPECT_EQ(testsupport::readBytes("job/job").find("native-words="), std::string::npos);
}

TEST_F(NativeJob, ForThePortItsWordsAndLowerCasedSettings) {
    render::fitJobForNative("job", true);
    // @FILE names as written, the names of lower-cased settings lower-case,
    // colors=@FILE as written, the rest lower-case for the port's searches.
    EXPECT_EQ(testsupport::filesIn("job/in"),
              (std::vector<std::string>{"Blues.MAP", "PARMS.TXT", "STRANGE.PAR", "altern.map",
                                        "extra.frm", "my.frm", "other.frm", "sstools.ini"}));
    EXPECT_EQ(testsupport::readBytes("job/in/STRANGE.PAR"),
              "Dr_Strange { ; Opens the portal\r\n"
              "  type=formula formulafile=my.frm colors=@Blues.MAP\r\n"
              "}\r\n");
    EXPECT_EQ(testsupport::readBytes("job/in/PARMS.TXT"), "maxiter=900 formulafile=extra\r\n");
    // The search text begins and ends with a line break, so the words must fill a line of their
    // own. They agree with the file names above: map=altern goes with altern.map.
    EXPECT_NE(testsupport::readBytes("job/job").find(
                  "\nnative-words=viewwindows=1/0.75/yes/320/200 @STRANGE.PAR/DR_STRANGE "
                  "map=altern @PARMS.TXT batch=yes savename=dr_stran\n"),
              std::string::npos);
}

}  // namespace
