/*
 * Checks how the command line is turned into options: which words are taken, which are refused,
 * and the exact text of each refusal. Tables of command lines go through readOptions, which must
 * give a value exactly when the error text stays empty. After each table, single command lines are
 * read again for fields it has no column for, such as the folder, the pictures and the batch
 * file's parameters. Options count only up to the first plain word or "--", so the order of the
 * words matters.
 */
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
        // A new text for each row, so that an error left by the row before cannot pass for this
        // one's.
        std::string error;
        auto options = render::readOptions(c.words, error);
        EXPECT_EQ(options.has_value(), std::string(c.error).empty()) << c.words[0];
        EXPECT_EQ(error, c.error) << c.words[0];
    }
    std::string error;
    auto show = render::readOptions({"--show", "--par", "A.GIF", "b.gif"}, error);
    ASSERT_TRUE(show);
    EXPECT_TRUE(show->show && show->showAsPar);
    // --par is not taken for a picture, and the names keep their order and letter case.
    EXPECT_EQ(show->pictures, (std::vector<std::string>{"A.GIF", "b.gif"}));
    auto check = render::readOptions({"--check", "F", "RUN", "SF5"}, error);
    ASSERT_TRUE(check);
    EXPECT_TRUE(check->checkOnly);
    EXPECT_EQ(check->parameters, std::vector<std::string>{"SF5"});
    auto redo = render::readOptions({"--redo-stale", "--no-picture-check", "F", "RUN"}, error);
    ASSERT_TRUE(redo);
    EXPECT_TRUE(redo->redoStale);
    EXPECT_FALSE(redo->pictureCheck);
    // The picture check is on unless --no-picture-check turns it off.
    EXPECT_TRUE(render::readOptions({"F", "RUN"}, error)->pictureCheck);
}

// The forms of GNU's tools: a value after the option or joined to it, "--"
// ending the options, and the refusals that name the option.
TEST(Options, GnuForms) {
    // Zero and the empty text are what an option leaves when it is not given. In rows with an
    // error these columns are not compared.
    struct Case {
        std::vector<std::string> words;
        int jobs;
        int timeout;
        const char* fractint;
        const char* error;  // "" when taken
    } cases[] = {
        {{"-j", "1", "F", "RUN"}, 1, 0, "", ""},
        {{"-j1", "F", "RUN"}, 1, 0, "", ""},
        {{"--jobs=1", "F", "RUN"}, 1, 0, "", ""},
        {{"--jobs", "1", "F", "RUN"}, 1, 0, "", ""},
        {{"--timeout=40", "-j3", "F", "RUN"}, 3, 40, "", ""},
        {{"--timeout", "40", "F", "RUN"}, 0, 40, "", ""},
        {{"-f/dos/fi", "F", "RUN"}, 0, 0, "/dos/fi", ""},
        {{"--fractint=/dos/a=b", "F", "RUN"}, 0, 0, "/dos/a=b", ""},
        {{"--fractint=", "F", "RUN"}, 0, 0, "", ""},
        {{"--", "-odd folder", "RUN"}, 0, 0, "", ""},
        {{"-j", "2", "--", "--jobs=3", "RUN"}, 2, 0, "", ""},
        {{"F", "RUN", "-j2"}, 0, 0, "", ""},  // the batch file's parameter
        {{"--jobs=0", "F", "RUN"}, 0, 0, "", "--jobs takes a whole number of at least 1, not 0"},
        {{"-jx", "F", "RUN"}, 0, 0, "", "--jobs takes a whole number of at least 1, not x"},
        {{"--timeout=", "F", "RUN"},
         0,
         0,
         "",
         "--timeout takes a whole number of at least 1, not "},
        {{"F", "RUN", "--jobs"}, 0, 0, "", ""},
        {{"--jobs"}, 0, 0, "", "--jobs needs a value"},
        {{"-j"}, 0, 0, "", "--jobs needs a value"},
        {{"--timeout"}, 0, 0, "", "--timeout needs a value"},
        {{"--jobs=1"}, 0, 0, "", "a FOLDER and a BATCH file are needed"},
        {{"--job=2", "F", "RUN"}, 0, 0, "", "unknown option --job=2"},
        {{"-x", "F", "RUN"}, 0, 0, "", "unknown option -x"},
        {{"--strict=yes", "F", "RUN"}, 0, 0, "", "--strict takes no value"},
        {{"--status", "F", "RUN"}, 0, 0, "", "--status takes a FOLDER alone"},
    };
    for (const auto& c : cases) {
        std::string error, words;
        for (const auto& word : c.words)
            words += word + " ";
        auto options = render::readOptions(c.words, error);
        EXPECT_EQ(error, c.error) << words;
        ASSERT_EQ(options.has_value(), std::string(c.error).empty()) << words;
        // A refused line has no options, and reading through the empty value below would be
        // undefined.
        if (!options)
            continue;
        EXPECT_EQ(options->jobs, c.jobs) << words;
        EXPECT_EQ(options->timeout, c.timeout) << words;
        // Only the first equals sign parts an option from its value: --fractint=/dos/a=b gives
        // /dos/a=b.
        EXPECT_EQ(options->fractintFolder, c.fractint) << words;
    }
    std::string error;
    // After "--" a word that begins with a dash is an ordinary one and can be the folder.
    auto ended = render::readOptions({"--", "-odd folder", "RUN", "SF5"}, error);
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->folder, "-odd folder");
    EXPECT_EQ(ended->parameters, std::vector<std::string>{"SF5"});
    // The plain word F has ended the options, so -j2 goes to the batch file and sets no number of
    // jobs.
    auto parameter = render::readOptions({"F", "RUN", "-j2"}, error);
    ASSERT_TRUE(parameter);
    EXPECT_EQ(parameter->parameters, std::vector<std::string>{"-j2"});
    // The folder of --status goes into a field of its own, and no batch file is asked for.
    auto status = render::readOptions({"--status=F"}, error);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->statusFolder, "F");
    auto quiet = render::readOptions({"-q", "F", "RUN"}, error);
    ASSERT_TRUE(quiet);
    EXPECT_TRUE(quiet->quiet);
}

}  // namespace
