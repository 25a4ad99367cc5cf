// korvane's done list on any KORVANE.DUN and any entry name given to /D (the
// input's first line is the name, cut to the 15 characters of a parameter;
// the rest is the file). The list is loaded line by line into the table; /D
// keeps every byte of the text and adds one line after the text's end, which
// the next load reads back, and a second /D of the same name adds nothing.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "fuzz_lines.h"
#include "fuzz_scratch.h"
#include "korvane/done_list.h"
#include "korvane/text_helpers.h"
#include "platform/batch_safety.h"
#include "platform/dos_files.h"
#include "platform/letter_case.h"
#include "platform/program_exit.h"

namespace {

using korvane::RunState;

std::size_t linesOf(std::string_view name) {
    platform::DosTextReader reader;
    FUZZ_CHECK(reader.open(name) == 0);
    std::size_t count = 0;
    std::string line;
    while (reader.readLine(line))
        ++count;
    reader.close();
    return count;
}

bool tableHolds(const RunState& state, std::string_view upperName) {
    for (int i = 0; i < state.doneCount; ++i) {
        if (korvane::namesSameEntry(state.doneTable[static_cast<std::size_t>(i)].name.view(),
                                    upperName))
            return true;
    }
    return false;
}

void recordDone(RunState& state, std::string_view name) {
    state.params[0] = "/D";
    state.params[1] = name;
    state.doneEntryName = name;
    state.paramCount = 2;
    try {
        korvane::recordDone(state);
    } catch (const platform::ProgramExit& exit) {
        FUZZ_CHECK(exit.status == 1);
        return;
    }
    FUZZ_CHECK(false);  // recordDone always ends the run
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietConsole();
    fuzz::workInScratchFolder();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t lineFeed = input.find('\n');
    const std::string name(input.substr(0, std::min<std::size_t>(lineFeed, 18)));
    const std::string_view before =
        lineFeed == std::string_view::npos ? std::string_view() : input.substr(lineFeed + 1);
    fuzz::writeScratchFile(korvane::kDoneListFile, before);

    auto state = std::make_unique<RunState>();
    korvane::loadDoneList(*state);
    const std::size_t lines = std::max<std::size_t>(linesOf(korvane::kDoneListFile), 1);
    FUZZ_CHECK(static_cast<std::size_t>(state->doneCount) == std::min<std::size_t>(lines, 1000));
    for (int i = 0; i < state->doneCount; ++i) {
        const korvane::DoneRecord& record = state->doneTable[static_cast<std::size_t>(i)];
        FUZZ_CHECK(platform::upperCase(record.name.view()) == record.name.view());
        FUZZ_CHECK(platform::upperCase(record.gifName.view()) == record.gifName.view());
    }

    // A name with a control character never reaches /D: the options refuse it.
    if (platform::hasControlCharacter(name))
        return 0;
    recordDone(*state, name);
    const std::string after = fuzz::readScratchFile(korvane::kDoneListFile);
    const std::string_view text = fuzz::textBeforeEnd(before);
    const std::string added = korvane::doneLine(name) + "\r\n";
    if (after != before) {
        const bool lineEnded = text.empty() || text.back() == '\n' || text.back() == '\r';
        // End marks after the text are cut; anything else after them stays.
        const std::string_view tail = before.substr(text.size());
        const bool tailKept = tail.find_first_not_of('\x1a') != std::string_view::npos;
        FUZZ_CHECK(after == std::string(text) + (lineEnded ? "" : "\r\n") + added +
                                std::string(tailKept ? tail : std::string_view()));
    }

    const std::string upperName = platform::upperCase(name);
    korvane::loadDoneList(*state);
    // The table keeps the last 1000 lines: a line added is among them.
    if (after != before || lines <= 1000)
        FUZZ_CHECK(tableHolds(*state, upperName));
    recordDone(*state, name);
    FUZZ_CHECK(fuzz::readScratchFile(korvane::kDoneListFile) == after);
    return 0;
}
