// What of a collection goes into a job's folder: nothing DOS could run
// there in place of Fractint, and no link that leads out of the collection.
#include <gtest/gtest.h>

#include <filesystem>

#include "render/job_copies.h"
#include "support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

// Whether a file goes into the folder of a one-line job and into that of a whole batch's job. True
// means it is copied, that is, keptOutOfJobs gives no reason against it.
struct CopyCase {
    const char* file;
    bool lineJob;
    bool wholeBatch;
};

TEST(JobCopies, OnlyFilesDosCannotRunAndLinksThatStayInside) {
    ScratchDir scratch;
    fs::create_directories("outside");
    fs::create_directories("collection/sub");
    ScratchDir::write("outside/SECRET.TXT", "secret");
    for (const char* name :
         {"A.PAR", "A.MAP", "RUN.BAT", "FRACTINT.BAT", "fractint.par", "FRACTINT.FRM",
          "Korvane.com", "korvane.dun", "TOOL.EXE", "TOOL.COM", ".hidden", "sub/B.MAP"})
        ScratchDir::write(std::string("collection/") + name, "x");
    // The same outside file is reached by an absolute and by a relative link, as either form can
    // leave the collection. The links to A.MAP and sub/B.MAP stay inside and are taken.
    fs::create_symlink(fs::absolute("outside/SECRET.TXT"), "collection/LEAK.MAP");
    fs::create_symlink("../outside/SECRET.TXT", "collection/REL.MAP");
    fs::create_symlink("A.MAP", "collection/SAME.MAP");
    fs::create_symlink("sub/B.MAP", "collection/DEEP.MAP");
    // A link to a folder is kept out although it stays inside, and so is the next one, which
    // points at nothing.
    fs::create_symlink("sub", "collection/FOLDER.MAP");
    fs::create_symlink("GONE.MAP", "collection/DANGLING.MAP");

    // RUN.BAT is the one file whose two answers differ. FRACTINT.BAT stays out of both kinds of
    // job, since DOS could start it under the name Fractint is called by.
    const CopyCase cases[] = {
        {"A.PAR", true, true},         {"A.MAP", true, true},
        {"RUN.BAT", false, true},      {"FRACTINT.BAT", false, false},
        {"fractint.par", true, true},  {"FRACTINT.FRM", false, false},
        {"Korvane.com", false, false}, {"TOOL.EXE", false, false},
        {"TOOL.COM", false, false},    {".hidden", false, false},
        {"LEAK.MAP", false, false},    {"REL.MAP", false, false},
        {"SAME.MAP", true, true},      {"DEEP.MAP", true, true},
        {"FOLDER.MAP", false, false},  {"DANGLING.MAP", false, false},
    };
    fs::path collection = fs::absolute("collection");
    EXPECT_EQ(render::keptOutOfJobs(collection, collection / "LEAK.MAP", false),
              "a link that leads out of the folder");
    EXPECT_EQ(render::keptOutOfJobs(collection, collection / "FRACTINT.BAT", true),
              "a program DOS could run");
    for (const auto& c : cases) {
        EXPECT_EQ(render::keptOutOfJobs(collection, collection / c.file, false).empty(), c.lineJob)
            << c.file << " in a line's job";
        EXPECT_EQ(render::keptOutOfJobs(collection, collection / c.file, true).empty(),
                  c.wholeBatch)
            << c.file << " in a whole batch's job";
    }
}

}  // namespace
