// quindola run as its user runs it, with answers piped in, for the tests that
// read back the batch file it writes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/piped_run.h"
#include "support/scratch_dir.h"

// The worked example's answers: start view, then target view.
inline const std::string kExampleViews = "-2\n1\n-1.5\n1.5\n-1\n0\n-0.5\n0.5\n";

inline testsupport::PipedResult runQuindola(const std::vector<std::string>& words,
                                            const std::string& answers) {
    return testsupport::runPiped(QUINDOLA_BIN, words, answers,
                                 std::filesystem::current_path().string());
}

// The batch file that a run with `words` writes for `answers`, in a scratch folder.
inline std::string batchFileOf(const std::vector<std::string>& words, const std::string& answers) {
    ScratchDir scratch;
    auto result = runQuindola(words, answers);
    EXPECT_EQ(result.status, 0) << result.err;
    return ScratchDir::read("quindola.bat");
}
