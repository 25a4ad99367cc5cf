// tessarom's scan of a PAR file and its batch file on any PAR text (the
// input's first byte picks one or several PAR files, a code name or names
// from the entries, the video mode as %1, and startup parameters long enough
// to pass DOS's limit). The batch file has its fixed frame; every line is safe
// in a batch file; each Fractint line names, by its first 18 characters, an
// entry whose header line the PAR text holds, once; "%" is doubled; the
// picture names are valid and distinct; and every line stays within what DOS
// hands a program, the startup parameters in the command file when they
// would not fit.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_lines.h"
#include "fuzz_scratch.h"
#include "platform/batch_safety.h"
#include "platform/dos_files.h"
#include "platform/dos_names.h"
#include "platform/letter_case.h"
#include "platform/line_console.h"
#include "platform/par_entries.h"
#include "tessarom/batch_file_writer.h"

namespace {

constexpr std::string_view kStopOnError = "@IF ERRORLEVEL 2 GOTO END";
constexpr std::string_view kLongParameters =
    " MAXITER=32000 PERIODICITY=0 PASSES=G FLOAT=YES INSIDE=BOF60 OUTSIDE=REAL "
    "SOUND=OFF FINATTRACT=YES BIOMORPH=0";

// The header lines of the PAR text upper-cased, with the blanks and tabs in front
// removed: a "{" among the 255 characters of a line that are read.
// The lines that hold a "{" (in the part the reader keeps), and how many
// headers they may hold: one per "{", since an entry may end with its "}" on
// its own header line and the next begin after it.
std::size_t headerCount(std::string_view parText) {
    std::size_t count = 0;
    for (std::string_view line : fuzz::physicalLines(parText))
        count += static_cast<std::size_t>(
            std::count(line.begin(), line.begin() + std::min<std::size_t>(line.size(), 255), '{'));
    return count;
}

std::vector<std::string> headerLines(std::string_view parText) {
    std::vector<std::string> headers;
    for (std::string_view line : fuzz::physicalLines(parText)) {
        line = line.substr(0, 255);
        if (line.find('{') == std::string_view::npos)
            continue;
        const std::string upper = platform::upperCase(line);
        headers.push_back(upper.substr(std::min(upper.find_first_not_of(" \t"), upper.size())));
    }
    return headers;
}

bool someLineBeginsWith(const std::vector<std::string>& lines, std::string_view name) {
    for (const std::string& line : lines) {
        // Blanks may stand before an entry's name, and an entry may follow a
        // "}" on the line of another.
        if (line.find(name) != std::string::npos)
            return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view parText = fuzz::writeParFile(data, size);

    auto state = std::make_unique<tessarom::RunState>();
    state->parCount = (data[0] & 1) != 0 ? 2 : 1;
    const bool codeName = (data[0] & 2) != 0;
    if (codeName)
        state->codeName = "FZ";
    const bool videoFromParameter = (data[0] & 4) != 0;
    state->videoMode = videoFromParameter ? "%1" : "SF5";
    const std::string_view parameters = (data[0] & 8) != 0 ? kLongParameters : "";
    state->startupParms = parameters;

    platform::DosTextReader reader;
    FUZZ_CHECK(reader.open("FUZZ.PAR") == 0);
    tessarom::ParFileInHand par{reader, "FUZZ.PAR", "FUZZ"};
    {
        platform::LineConsole console;
        tessarom::writeBatchFile(*state, console, par, nullptr);
    }
    FUZZ_CHECK(state->batCount == 1 && state->failedBatCount == 0);

    const std::vector<std::string> lines = fuzz::writtenLines(fuzz::readScratchFile("FUZZ.BAT"));
    const std::size_t frame = videoFromParameter ? 8 : 2;
    FUZZ_CHECK(lines.size() >= frame + 1 && (lines.size() - frame - 1) % 2 == 0);
    FUZZ_CHECK(lines[0] == "@rem  Fractint batch file for FUZZ.PAR (created with Tessarom 3.0)");
    FUZZ_CHECK(lines[1] == " " && lines.back() == ":END");

    const std::vector<std::string> headers = headerLines(parText);
    std::set<std::string> references;
    std::set<std::string> pictures;
    for (std::size_t i = frame; i + 1 < lines.size(); i += 2) {
        const std::string& line = lines[i];
        FUZZ_CHECK(lines[i + 1] == kStopOnError);
        FUZZ_CHECK(!platform::isUnsafeBatchName(line));
        FUZZ_CHECK(line.rfind("FRACTINT VIDEO=" + state->videoMode.str() + " @FUZZ.PAR/", 0) == 0);

        const std::string reference = fuzz::undoublePercent(fuzz::wordAfter(line, "@FUZZ.PAR/"));
        FUZZ_CHECK(!reference.empty() && reference.size() <= platform::kFractintEntryNameLimit);
        FUZZ_CHECK(someLineBeginsWith(headers, reference));
        FUZZ_CHECK(references.insert(reference).second);

        const std::string picture = fuzz::undoublePercent(fuzz::wordAfter(line, " SAVENAME="));
        FUZZ_CHECK(platform::isValidDosName(picture) && picture.find('.') == std::string::npos);
        FUZZ_CHECK(pictures.insert(picture).second);
        if (codeName)
            FUZZ_CHECK(picture.rfind("FZ", 0) == 0);

        const std::string tail = line.substr(std::string_view("FRACTINT").size());
        FUZZ_CHECK(tail.size() <= tessarom::kDosCommandTailLimit);
        FUZZ_CHECK(tail.find(parameters) != std::string::npos ||
                   tail.find(" @FUZZ.ARG BATCH=YES SAVENAME=") != std::string::npos);
    }
    const std::size_t written = (lines.size() - frame - 1) / 2;
    FUZZ_CHECK(static_cast<std::size_t>(state->entryTotal) == written);
    FUZZ_CHECK(static_cast<std::size_t>(state->entryTotal + state->unsafeCount +
                                        state->unreachableCount + state->noEntryCount) <=
               headerCount(parText));
    return 0;
}
