#include "render/options.h"

#include <gtest/gtest.h>

namespace {

// The ways of calling the program beside a run: --show's pictures, --check's
// folder and batch file, and the refusals.
TEST(Options, ShowCheckAndTheirRefusals) {
    struct Case {
        std::vector<std::string> words;
        const char* error;  // "" when taken
    } cases[] = {
        {{"--show", "A.GIF", "B.GIF"}, ""},
        {{"--show", "--par", "A.GIF"}, ""},
        {{"--par", "--show", "A.GIF"}, ""},
        {{"--show"}, "--show needs a picture"},
        {{"--par", "A.GIF"}, "--par goes with --show"},
        {{"--check", "FOLDER", "RUN.BAT", "SF5"}, ""},
        {{"--check", "FOLDER"}, "a FOLDER and a BATCH file are needed"},
        {{"--redo-stale", "--no-picture-check", "FOLDER", "RUN.BAT"}, ""},
    };
    for (const auto& c : cases) {
        std::string error;
        auto options = render::readOptions(c.words, error);
        EXPECT_EQ(options.has_value(), std::string(c.error).empty()) << c.words[0];
        EXPECT_EQ(error, c.error) << c.words[0];
    }
    std::string error;
    auto show = render::readOptions({"--show", "--par", "A.GIF", "b.gif"}, error);
    ASSERT_TRUE(show);
    EXPECT_TRUE(show->show && show->showAsPar);
    EXPECT_EQ(show->pictures, (std::vector<std::string>{"A.GIF", "b.gif"}));
    auto check = render::readOptions({"--check", "F", "RUN", "SF5"}, error);
    ASSERT_TRUE(check);
    EXPECT_TRUE(check->checkOnly);
    EXPECT_EQ(check->parameters, std::vector<std::string>{"SF5"});
    auto redo = render::readOptions({"--redo-stale", "--no-picture-check", "F", "RUN"}, error);
    ASSERT_TRUE(redo);
    EXPECT_TRUE(redo->redoStale);
    EXPECT_FALSE(redo->pictureCheck);
    EXPECT_TRUE(render::readOptions({"F", "RUN"}, error)->pictureCheck);
}

}  // namespace
