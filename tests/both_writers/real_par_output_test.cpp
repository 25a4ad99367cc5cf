// The batch files written for the real PAR files of the fixtures, byte for
// byte: a change to how the lines or the picture names are worked out that
// alters what users get from real files shows here. Each file is known by a
// checksum of its bytes; a failure prints the new one.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/directory_cache.h"
#include "platform/letter_case.h"
#include "support/fixtures.h"
#include "support/scratch_dir.h"
#include "tessarom/gif_names.h"
#include "writer_runs.h"

namespace {

std::string checksum(const std::string& bytes) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (const char c : bytes)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

struct RealParFile {
    const char* fixture;   // below tests/fixtures/par
    const char* korvane;   // checksum of its batch file alone, SAVENAME=PARNAME
    const char* tessarom;  // the same, from its second line, in one run over all of them
};

// In this order tessarom's run takes them, so that the names of later files
// meet those of earlier ones.
const RealParFile kRealParFiles[] = {
    {"3d3.par", "29834ab98c067836", "963363fc1ef3919d"},
    {"96_msg_3.par", "b5e5a2222a7aaa10", "3d36c789abfae360"},
    {"adhifs01.par", "9b287822bfd13979", "37de79aa100ce4ec"},
    {"alltypes.par", "b6994fdc1cd4ed1c", "587992293453a7b8"},
    {"ckp375.par", "522d55fdf9cd302f", "36f607c39e5ffbca"},
    {"diverse.par", "d2252b947c08b8d9", "9599aa458e448ae1"},
    {"examples.par", "8c481a1089f99e72", "442364f36a13a23f"},
    {"fehskens.par", "bad5150b98682e51", "00abdf01cfc091cd"},
    {"festlite.par", "7a264c71be4d0f5c", "d48b87b455bc1fff"},
    {"fml_9712.par", "fc7bf9b0f9496936", "78f1a81b2536ac99"},
    {"fml_9801.par", "2fd675548cc7e31b", "27db816cb506e905"},
    {"lgd-0003.par", "4e49e1082792657d", "b3f753f3a055c1c0"},
    {"pderbysh.par", "ad09adca253c6bba", "fffca3b614fb926a"},
};

std::string baseName(const std::string& fixture) {
    return platform::upperCase(fixture.substr(0, fixture.find('.')));
}

void copyAll() {
    for (const RealParFile& file : kRealParFiles)
        testsupport::copyFixture(std::string("par/") + file.fixture,
                                 baseName(file.fixture) + ".PAR");
}

TEST(RealParFiles, KorvaneWritesEachAsBefore) {
    ScratchDir scratch;
    copyAll();
    for (const RealParFile& file : kRealParFiles) {
        const std::string base = baseName(file.fixture);
        EXPECT_EQ(checksum(korvaneRun(base + ".PAR", base + ".BAT").batchFile), file.korvane)
            << file.fixture;
    }
}

// Every entry of every file in one PAR file: the real names meet each other.
TEST(RealParFiles, KorvaneWritesThemAllInOneFileAsBefore) {
    ScratchDir scratch;
    std::string all;
    for (const RealParFile& file : kRealParFiles)
        all += testsupport::fixtureBytes(std::string("par/") + file.fixture);
    ScratchDir::write("ALL.PAR", all);
    EXPECT_EQ(checksum(korvaneRun("ALL.PAR", "ALL.BAT").batchFile), "4cc7cf1d0398c62b");
}

// One run over all of them, then a second run that reads the first one's
// batch files back: each batch file as before, both times.
TEST(RealParFiles, TessaromWritesThemInOneRunAsBefore) {
    ScratchDir scratch;
    copyAll();
    for (const char* run : {"first run", "run over its batch files"}) {
        tessarom::RunState state;
        state.parCount = static_cast<std::int16_t>(std::size(kRealParFiles));
        platform::resetDirectoryCache();
        tessarom::recordEarlierGifNames(state.gifNames, platform::BatchInterpreter::kDos);
        for (const RealParFile& file : kRealParFiles) {
            const std::string batchFile = tessaromRun(state, baseName(file.fixture)).batchFile;
            // The first line names tessarom's version, which moves on.
            EXPECT_EQ(checksum(batchFile.substr(batchFile.find('\n') + 1)), file.tessarom)
                << file.fixture << ", " << run;
        }
    }
}

}  // namespace
