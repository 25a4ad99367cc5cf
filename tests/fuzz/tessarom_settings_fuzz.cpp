// tessarom's [TESSAROM] section of SSTOOLS.INI on any file: the reading never
// stops the run, a file without the header changes nothing, the values are
// upper-cased, free of comments and of anything that could cut a line, a code
// name kept is a valid one, and a Fractint line built from the values holds
// them as they are.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "fuzz_lines.h"
#include "fuzz_scratch.h"
#include "platform/letter_case.h"
#include "platform/line_console.h"
#include "platform/program_exit.h"
#include "tessarom/batch_file_writer.h"
#include "tessarom/code_name.h"
#include "tessarom/sstools_section.h"

namespace {

void checkValue(std::string_view value) {
    FUZZ_CHECK(platform::upperCase(value) == value);
    FUZZ_CHECK(value.find_first_of(std::string_view(";[\r\n\x1a", 5)) == std::string_view::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietConsole();
    fuzz::workInScratchFolder();
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    const std::string path = fuzz::writeScratchFile("SSTOOLS.INI", file);

    auto state = std::make_unique<tessarom::RunState>();
    try {
        platform::LineConsole console;
        tessarom::readSettingsFile({".", path}, *state, console);
    } catch (const platform::ProgramExit& exit) {
        // The one stop: a control character in a value of the section.
        FUZZ_CHECK(exit.status == 99);
        FUZZ_CHECK(std::any_of(file.begin(), file.end(), [](char c) {
            return (static_cast<unsigned char>(c) < 0x20 && c != '\r' && c != '\n') || c == 0x7f;
        }));
        return 0;
    }

    if (platform::upperCase(fuzz::textBeforeEnd(file)).find("[TESSAROM]") == std::string::npos) {
        FUZZ_CHECK(state->videoMode.empty() && state->codeName.empty() &&
                   state->startupParms.empty() && !state->overwriteGiven);
        return 0;
    }
    checkValue(state->videoMode.view());
    checkValue(state->startupParms.view());
    const std::string_view codeName = state->codeName.view();
    FUZZ_CHECK(codeName.size() <= tessarom::kMaxCodeNameLength);
    for (char c : codeName)
        FUZZ_CHECK(tessarom::isCodeNameCharacter(c) && c != ' ');

    const std::string parms = " " + state->startupParms.str();
    const std::string tail =
        tessarom::fractintCommandTail(state->videoMode.view(), "FUZZ.PAR", "DRAGON", parms,
                                      "DRAGON", platform::BatchInterpreter::kDos);
    FUZZ_CHECK(tail.find(parms) != std::string::npos);
    return 0;
}
