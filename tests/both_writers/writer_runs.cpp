/*
 * Puts a PAR file through each of the two batch writers and reduces the outcome to the same
 * Written value, so that the two can be compared directly. korvane's counts come straight from its
 * RunState; tessarom's are recovered by searching its captured screen for the messages. A further
 * helper picks single words out of batch text.
 */
#include "writer_runs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "korvane/batch_writer.h"
#include "korvane/parameter_scan.h"
#include "platform/letter_case.h"
#include "support/console_capture.h"
#include "support/scratch_dir.h"
#include "tessarom/batch_file_writer.h"

using platform::NoLineReason;

Written korvaneRun(const std::string& parFile, const std::string& batFile) {
    auto state = std::make_unique<korvane::RunState>();
    state->parFileName = parFile;
    state->batFileName = batFile;
    state->settings.saveNameFromEntry = true;
    korvane::scanParameterFile(*state);
    korvane::writeBatch(*state);
    Written written;
    if (std::filesystem::exists(batFile))
        written.batchFile = ScratchDir::read(batFile);
    // The index is the numeric value of the NoLineReason. Zero counts get no key, just as
    // tessaromRun makes one only on a hit, so the two maps stay comparable.
    for (std::size_t reason = 0; reason < state->withoutLine.size(); ++reason) {
        if (state->withoutLine[reason].count > 0)
            written.leftOut[static_cast<NoLineReason>(reason)] = state->withoutLine[reason].count;
    }
    return written;
}

Written tessaromRun(tessarom::RunState& state, const std::string& baseName) {
    platform::DosTextReader reader;
    EXPECT_EQ(reader.open(baseName + ".PAR"), 0);
    state.videoMode = "SF5";
    tessarom::ParFileInHand par{reader, baseName + ".PAR", baseName};
    std::string screen;
    {
        ConsoleCapture capture;
        tessarom::writeBatchFile(state, capture.console(), par, nullptr);
        screen = capture.transcript();
    }
    // The console wraps at 80 columns: a reason is looked for across the wraps.
    screen.erase(std::remove(screen.begin(), screen.end(), '\n'), screen.end());
    Written written;
    written.batchFile = ScratchDir::read(baseName + ".BAT");
    // Reason 0 is not searched for, and one numbered after holdsSlash would go uncounted here.
    for (int reason = 1; reason <= static_cast<int>(NoLineReason::holdsSlash); ++reason) {
        const auto why = static_cast<NoLineReason>(reason);
        const std::string text = why == NoLineReason::emptyName
                                     ? "name no entry"
                                     : " left out: " + std::string(noLineReasonText(why)) + ".";
        for (std::size_t at = screen.find(text); at != std::string::npos;
             at = screen.find(text, at + 1)) {
            ++written.leftOut[why];
        }
    }
    return written;
}

std::vector<std::string> wordsAfter(const std::string& batchFile, const std::string& prefix,
                                    bool upper) {
    std::vector<std::string> words;
    for (std::size_t at = batchFile.find(prefix); at != std::string::npos;
         at = batchFile.find(prefix, at + 1)) {
        const std::size_t start = at + prefix.size();
        // With no blank or CR left, find_first_of gives npos and substr clips the huge count, so
        // the word runs to the end of the text. A blank right after the prefix gives an empty
        // word.
        const std::string word =
            batchFile.substr(start, batchFile.find_first_of(" \r", start) - start);
        words.push_back(upper ? platform::upperCase(word) : word);
    }
    return words;
}
