/*
 * Checks the DOS view of file names at two levels: the rules for valid names, device names and
 * wildcards, then lookups among real files. The rule tests walk tables of inputs and need no disk.
 * The others fill a scratch directory and read it through DosDirectorySearch, where findFirst
 * starts a mask and findNext goes on until it returns false, or ask dosEntryExists for a yes or
 * no.
 */
#include "platform/dos_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/dos_files.h"
#include "platform/dos_search.h"
#include "support/scratch_dir.h"

TEST(DosNames, ValidEightDotThreeNames) {
    // The limits are tried from both sides: "12345678.123" passes, while nine characters before
    // the dot, four after it or a second dot fail. A dot needs something on each side, so
    // ".hidden" and "NAME." fail.
    struct Case {
        const char* name;
        bool valid;
    } cases[] = {
        {"FRACTINT.PAR", true},
        {"a.b", true},
        {"NOEXT", true},
        {"12345678.123", true},
        {"lgd-0003.par", true},
        {"96_msg_3.par", true},
        {"123456789.PAR", false},
        {"A.PARX", false},
        {"A.B.C", false},
        {".hidden", false},
        {"A B.PAR", false},
        {"A+B.PAR", false},
        {"", false},
        {"NAME.", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::isValidDosName(c.name), c.valid) << c.name;
}

TEST(DosNames, DeviceNames) {
    for (const char* device : {"CON", "nul", "Com1", "COM4", "LPT3", "PRN", "AUX", "CLOCK$"})
        EXPECT_TRUE(platform::isDosDeviceName(device)) << device;
    for (const char* file : {"COM", "COM5", "LPT4", "LPT0", "CONS", "NUL1", "COM10", ""})
        EXPECT_FALSE(platform::isDosDeviceName(file)) << file;
}

TEST(DosNames, WildcardsAsDosHasThem) {
    // Name and extension are matched apart: "*" has no extension part, so it takes "NOEXT" but not
    // "A.PAR". "?" also stands for no character at the end of a part, as "AB?.PAR" against
    // "AB.PAR" shows.
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"*.PAR", "fractint.par", true},
        {"*.PAR", "FRACTINT.BAT", false},
        {"M*.PAR", "MANDEL.PAR", true},
        {"M*.PAR", "JULIA.PAR", false},
        {"*.*", "NOEXT", true},
        {"*.*", "A.B", true},
        {"*", "NOEXT", true},
        {"*", "A.PAR", false},
        {"?.PAR", "A.PAR", true},
        {"?.PAR", "AB.PAR", false},
        {"AB?.PAR", "AB.PAR", true},
        {"NAME.PA?", "NAME.PAR", true},
        {"NAME.PA?", "NAME.PA", true},
        {"A*B.PAR", "AXXB.PAR", true},  // "*" ends the part
        {"SPIRAL1.GIF", "spiral1.gif", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::matchesDosPattern(c.pattern, c.name), c.matches)
            << c.pattern << " vs " << c.name;
    }
}

TEST(DosSearch, SeesValidNamesOnlyInCapitalsAndFindsDirectoriesByMask) {
    ScratchDir dir;
    for (const char* name : {"mandel.par", "Julia.PAR", "toolongname.par", "a.b.par", "x.txt"}) {
        ScratchDir::write(name, "");
    }
    std::filesystem::create_directory("sub.par");
    std::set<std::string> found;
    platform::DosDirectorySearch search;
    // Attribute 0 leaves directories out, so "SUB.PAR" shows up only in the kAny search below.
    // "toolongname.par" and "a.b.par" fit the mask's ending but not 8.3, and neither search
    // reports them.
    for (bool more = search.findFirst("*.PAR", 0); more; more = search.findNext()) {
        found.insert(search.current().name);
    }
    EXPECT_EQ(found, (std::set<std::string>{"MANDEL.PAR", "JULIA.PAR"}));

    found.clear();
    for (bool more = search.findFirst("*.par", platform::attribute::kAny); more;
         more = search.findNext()) {
        found.insert(search.current().name);
    }
    EXPECT_EQ(found, (std::set<std::string>{"MANDEL.PAR", "JULIA.PAR", "SUB.PAR"}));
    EXPECT_TRUE(platform::dosEntryExists("JULIA.par"));
    EXPECT_TRUE(platform::dosEntryExists("j*.*"));
    EXPECT_FALSE(platform::dosEntryExists("NONE.GIF"));
}

TEST(DosSearch, AnEntryIsFoundInAnyCaseAndOfAnyKind) {
    ScratchDir scratch;
    ScratchDir::write("Spiral1.gif", "");
    std::filesystem::create_directory("pics");
    ScratchDir::write("pics/a.gif", "");
    std::filesystem::create_directory("ALBUM.GIF");

    EXPECT_TRUE(platform::dosEntryExists("SPIRAL1.GIF"));
    EXPECT_TRUE(platform::dosEntryExists("spiral1.GIF"));
    EXPECT_FALSE(platform::dosEntryExists("SPIRAL2.GIF"));
    EXPECT_TRUE(platform::dosEntryExists("ALBUM.GIF"));  // a directory counts
    EXPECT_TRUE(platform::dosEntryExists("SPI*.GIF"));
    EXPECT_TRUE(platform::dosEntryExists("SPIRAL?.GIF"));
    EXPECT_FALSE(platform::dosEntryExists("X*.GIF"));
    // Folder parts are found in any case too, behind either separator.
    EXPECT_TRUE(platform::dosEntryExists("PICS\\A.GIF"));
    EXPECT_TRUE(platform::dosEntryExists("pics/a.GIF"));
    EXPECT_FALSE(platform::dosEntryExists("NOPE\\A.GIF"));
    EXPECT_FALSE(platform::dosEntryExists(""));
}

TEST(DosSearch, TheProgramsOwnWritesKeepTheKeptListingTrue) {
    ScratchDir dir;
    // This lookup has to come before the write: it gives a listing without the file the chance to
    // be kept, and the lookup at the end must not answer from that.
    EXPECT_FALSE(platform::dosEntryExists("NEWPARS.BAT"));
    platform::DosTextWriter writer;
    ASSERT_EQ(writer.create("NEWPARS.BAT"), 0);
    writer.close();
    EXPECT_TRUE(platform::dosEntryExists("NEWPARS.BAT"));
}
