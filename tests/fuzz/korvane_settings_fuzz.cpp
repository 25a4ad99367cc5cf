// korvane's [KORVANE] section of SSTOOLS.INI on any file: the run ends (status
// 1) exactly when no line is the header, the settings are those of the
// section's lines applied in order, every value is upper-cased, has no blank
// and fits its field, and a Fractint line built from the settings holds
// nothing that could cut it or end the file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_lines.h"
#include "fuzz_scratch.h"
#include "korvane/batch_writer.h"
#include "korvane/settings_section.h"
#include "platform/batch_safety.h"
#include "platform/dos_files.h"
#include "platform/letter_case.h"
#include "platform/program_exit.h"

namespace {

using korvane::RunSettings;
using korvane::RunState;

bool sameSettings(const RunSettings& a, const RunSettings& b) {
    return a.addDun == b.addDun && a.appendBat == b.appendBat && a.ask == b.ask &&
           a.chkDun == b.chkDun && a.skipQuestions == b.skipQuestions &&
           a.skipAnswer == b.skipAnswer && a.noGif == b.noGif &&
           a.resumeIfExist == b.resumeIfExist && a.saveNameFromEntry == b.saveNameFromEntry &&
           a.saveName == b.saveName && a.saveTime == b.saveTime &&
           a.saveTimeGiven == b.saveTimeGiven && a.maxIter == b.maxIter &&
           a.maxIterGiven == b.maxIterGiven && a.mapFile == b.mapFile && a.mapGiven == b.mapGiven &&
           a.videoMode == b.videoMode && a.videoGiven == b.videoGiven && a.plain == b.plain &&
           a.menu == b.menu;
}

// The section as its rule says: from the line after the first header line to
// the first empty line, the first line that begins with "[", or the end; each
// line taken as its first 35 characters.
std::unique_ptr<RunState> settingsOfTheSection(const std::string& path, bool& headerFound) {
    auto state = std::make_unique<RunState>();
    platform::DosTextReader reader;
    FUZZ_CHECK(reader.open(path) == 0);
    std::string line;
    headerFound = false;
    while (!headerFound && reader.readLine(line, 4096))
        headerFound = platform::upperCase(line) == "[KORVANE]";
    while (headerFound && reader.readLine(line, 4096)) {
        if (line.empty() || line.front() == '[')
            break;
        korvane::applySettingsLine(*state, line.substr(0, 35));
    }
    reader.close();
    return state;
}

void checkValue(std::string_view value, std::size_t width) {
    FUZZ_CHECK(value.size() <= width);
    FUZZ_CHECK(platform::upperCase(value) == value);
    FUZZ_CHECK(value.find('\0') == std::string_view::npos);
    FUZZ_CHECK(value.find_first_of("\r\n\x1a") == std::string_view::npos);
    // Only the first character may be a blank: the value ends at the next.
    FUZZ_CHECK(value.size() < 2 || value.substr(1).find(' ') == std::string_view::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietConsole();
    fuzz::workInScratchFolder();
    const std::string path =
        fuzz::writeScratchFile("SSTOOLS.INI", {reinterpret_cast<const char*>(data), size});

    auto state = std::make_unique<RunState>();
    state->settings.menu = true;  // the reading resets every setting
    int status = -1;
    try {
        korvane::readSettingsFile(*state);
        // The run's next check of the values that go into the lines.
        korvane::refuseControlCharacters(*state);
    } catch (const platform::ProgramExit& exit) {
        status = exit.status;
    }

    bool headerFound = false;
    const auto expected = settingsOfTheSection(path, headerFound);
    if (!headerFound) {
        FUZZ_CHECK(status == 1);
        return 0;
    }
    // A control character in a value that goes into the lines ends the run
    // with 1; a run that goes on has none in them.
    const RunSettings& settings = state->settings;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (status == 1) {
        FUZZ_CHECK(std::any_of(text.begin(), text.end(), [](char c) {
            return (static_cast<unsigned char>(c) < 0x20 && c != '\r' && c != '\n') || c == 0x7f;
        }));
        return 0;
    }
    FUZZ_CHECK(status == -1);
    for (std::string_view value :
         {settings.mapFile.view(), settings.videoMode.view(), settings.maxIter.view(),
          settings.saveTime.view(), settings.saveName.view()})
        FUZZ_CHECK(!platform::hasControlCharacter(value));
    FUZZ_CHECK(sameSettings(settings, expected->settings));

    checkValue(settings.saveName.view(), 8);
    checkValue(settings.saveTime.view(), 3);
    checkValue(settings.maxIter.view(), 5);
    checkValue(settings.mapFile.view(), 12);
    checkValue(settings.videoMode.view(), 25);

    state->parFileName = "FUZZ.PAR";
    const std::string line = korvane::fractintLine(*state, "Dragon", "Dragon");
    FUZZ_CHECK(line.rfind("fractint batch=yes ", 0) == 0);
    FUZZ_CHECK(line.find_first_of(std::string_view("\0\r\n\x1a", 4)) == std::string::npos);
    return 0;
}
