// tessarom's indirect list ("@LIST") on any list file, in a folder of a few
// PAR files, one with its batch file, a name DOS cannot see, another file and
// a folder. The run stops (99) only when no PAR file was found; every entry of
// the list is the base name of a folder entry that the DOS search sees; the
// batch mark stands exactly on the entries whose batch file exists; the list
// is sorted; and a line naming a PAR file of the folder puts it on the list.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "fuzz_lines.h"
#include "fuzz_scratch.h"
#include "platform/letter_case.h"
#include "platform/line_console.h"
#include "platform/program_exit.h"
#include "tessarom/par_file_list.h"
#include "tessarom/prompts.h"
#include "tessarom/text_rules.h"

namespace {

// The base names the DOS search sees in the folder, and the PAR files.
const std::set<std::string> kSeenBases = {"A", "B", "C", "D", "LIST", "SUB"};
const std::set<std::string> kParBases = {"A", "B", "C"};

void makeFolder() {
    static const bool made = [] {
        for (const char* name : {"A.PAR", "B.PAR", "c.par", "B.BAT", "LONGNAME1.PAR", "D.TXT"})
            fuzz::writeScratchFile(name, "Mandel { ; a fractal\r\n}\r\n");
        std::filesystem::create_directory(fuzz::scratchFolder() / "SUB.PAR");
        return true;
    }();
    (void)made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietConsole();
    fuzz::workInScratchFolder();
    makeFolder();
    const std::string_view list(reinterpret_cast<const char*>(data), size);
    fuzz::writeScratchFile("LIST.TXT", list);

    auto state = std::make_unique<tessarom::RunState>();
    state->indirect = true;
    state->indirectName = "LIST.TXT";
    bool stopped = false;
    try {
        platform::LineConsole console;
        tessarom::buildAndShowParList(*state, console, "LIST.TXT", false);
    } catch (const platform::ProgramExit& exit) {
        FUZZ_CHECK(exit.status == tessarom::kStopStatus);
        stopped = true;
    }
    FUZZ_CHECK(stopped == (state->parCount == 0));
    FUZZ_CHECK(state->parCount <= tessarom::kMaxParFiles);

    std::set<std::string> listed;
    int marked = 0;
    for (int i = 0; i < state->parCount; ++i) {
        const std::string entry = state->parList[static_cast<std::size_t>(i)].str();
        const std::string name = tessarom::trimText(entry);
        const std::string upper = platform::upperCase(name);
        FUZZ_CHECK(kSeenBases.count(upper) == 1);
        const bool mark = entry.find(tessarom::kCheckMark) != std::string::npos;
        FUZZ_CHECK(mark == (upper == "B"));
        marked += mark ? 1 : 0;
        listed.insert(upper);
        if (i > 0)
            FUZZ_CHECK(state->parList[static_cast<std::size_t>(i - 1)].str() <= entry);
    }
    FUZZ_CHECK(state->existCount == marked);

    if (state->parListCut)
        return 0;
    for (std::string_view line : fuzz::physicalLines(list)) {
        std::string word = tessarom::trimText(line.substr(0, 255));
        word = platform::upperCase(word.substr(0, word.find(' ')));
        if (word.size() > 4 && word.substr(word.size() - 4) == ".PAR")
            word.resize(word.size() - 4);
        if (kParBases.count(word) == 1)
            FUZZ_CHECK(listed.count(word) == 1);
    }
    return 0;
}
