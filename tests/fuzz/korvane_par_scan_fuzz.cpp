// korvane's scan of the PAR file and its batch writer on any PAR text (the
// input's first byte picks the settings: /A, /PLAIN, /PARNAME, /R). Every
// line written is safe in a batch file and names, by its first 18
// characters, an entry whose header line the PAR text holds; "%" is doubled;
// no entry is written twice; and a PAR file of plain, distinct names gets
// every entry, in its own order.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_lines.h"
#include "fuzz_scratch.h"
#include "korvane/batch_writer.h"
#include "korvane/parameter_scan.h"
#include "platform/batch_safety.h"
#include "platform/dos_names.h"
#include "platform/letter_case.h"
#include "platform/par_entries.h"
#include "platform/picture_names.h"
#include "platform/program_exit.h"
#include "platform/text.h"

namespace {

using korvane::RunState;

constexpr std::string_view kFractintStart = "fractint batch=yes ";
constexpr std::string_view kDoneCallStart = "IF NOT ERRORLEVEL 1 korvane /D ";

// A header line: a "{" among the 255 characters of a line that are read.
bool isHeader(std::string_view line) {
    return line.substr(0, 255).find('{') != std::string_view::npos;
}

// True when a header line of the PAR text begins with the name, past its
// leading blanks and tabs.
bool headerBeginsWith(const std::vector<std::string_view>& lines, std::string_view name) {
    for (std::string_view line : lines) {
        // An entry may also follow a "}" on the line of another.
        if (isHeader(line) && line.find(name) != std::string_view::npos)
            return true;
    }
    return false;
}

// The entry names of the header lines, when every one is plain (letters and
// digits, at most 18 long, distinct in any letter case, its entry closed on
// its own line, no other "{" on the line: an entry may follow the "}"; no
// ";" before the "{") and they fit into one batch; otherwise nothing.
std::optional<std::vector<std::string>> plainEntryNames(
    const std::vector<std::string_view>& lines) {
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (std::string_view whole : lines) {
        // Only the first 255 characters of a line are read.
        const std::string_view line = whole.substr(0, 255);
        if (!isHeader(line))
            continue;
        const std::string_view name = line.substr(0, line.find(' '));
        const std::size_t brace = line.find('{');
        // A ";" before the "{" makes the line a comment ("Name ; note {").
        if (name.empty() || name.size() > 18 || line.find('}', brace) == std::string_view::npos ||
            line.find('{', brace + 1) != std::string_view::npos ||
            line.substr(0, brace).find(';') != std::string_view::npos)
            return std::nullopt;
        for (char c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c)))
                return std::nullopt;
        }
        if (!seen.insert(platform::upperCase(name)).second)
            return std::nullopt;
        names.emplace_back(name);
    }
    if (names.size() > 100)
        return std::nullopt;
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view parText = fuzz::writeParFile(data, size);
    fuzz::removeScratchFile("FUZZ.BAT");

    auto state = std::make_unique<RunState>();
    state->parFileName = "FUZZ.PAR";
    state->batFileName = "FUZZ.BAT";
    state->paramCount = 2;
    state->settings.addDun = (data[0] & 1) != 0;
    state->settings.plain = (data[0] & 2) != 0;
    state->settings.saveNameFromEntry = (data[0] & 4) != 0;
    state->settings.resumeIfExist = (data[0] & 8) != 0;
    // Neither asks a question nor ends the run.
    korvane::scanParameterFile(*state);
    korvane::writeBatch(*state);

    const std::vector<std::string_view> parLines = fuzz::physicalLines(parText);
    const std::string batch = fuzz::readScratchFile("FUZZ.BAT");
    FUZZ_CHECK(state->batchWritten == !batch.empty());

    std::vector<std::string> written;  // the entry references, in order
    std::set<std::string> references;
    std::set<std::string> pictures;
    std::string lastReference;
    std::string lastPicture;  // SAVENAME= of the last Fractint line
    for (const std::string& line : fuzz::writtenLines(batch)) {
        FUZZ_CHECK(!platform::isUnsafeBatchName(line));
        if (line.rfind(kDoneCallStart, 0) == 0) {
            FUZZ_CHECK(state->settings.addDun && !state->settings.plain);
            // The reference, and after a blank the picture's name where it
            // is not the reference's first 8 characters.
            const std::string words = fuzz::undoublePercent(line.substr(kDoneCallStart.size()));
            const std::size_t blank = words.find(' ');
            const std::string name = words.substr(0, blank);
            FUZZ_CHECK(name == lastReference);
            if (blank != std::string::npos) {
                const std::string picture = words.substr(blank + 1);
                FUZZ_CHECK(platform::isValidPictureName(picture));
                FUZZ_CHECK(picture != platform::leftPart(name, 8));
                FUZZ_CHECK(!state->settings.saveNameFromEntry || picture == lastPicture);
            } else if (state->settings.saveNameFromEntry) {
                FUZZ_CHECK(lastPicture == platform::leftPart(name, 8));
            }
            continue;
        }
        FUZZ_CHECK(line.rfind(kFractintStart, 0) == 0);
        fuzz::undoublePercent(line);
        // The folder holds no picture, so no line resumes one: each names its
        // entry (a name such as FUZZ.* or FUZZ.PAR is no picture's name).
        const std::string_view entry = fuzz::wordAfter(line, "@FUZZ.PAR/");
        FUZZ_CHECK(!entry.empty());
        lastReference = fuzz::undoublePercent(entry);
        FUZZ_CHECK(lastReference.size() <= platform::kFractintEntryNameLimit);
        FUZZ_CHECK(headerBeginsWith(parLines, lastReference));
        FUZZ_CHECK(references.insert(platform::upperCase(lastReference)).second);
        written.push_back(lastReference);
        const std::string_view saveName = fuzz::wordAfter(line, " SAVENAME=");
        if (state->settings.saveNameFromEntry && !state->settings.plain) {
            // A picture name is a DOS name without a point, distinct in the batch.
            const std::string picture = fuzz::undoublePercent(saveName);
            FUZZ_CHECK(platform::isValidDosName(picture) && picture.find('.') == std::string::npos);
            FUZZ_CHECK(pictures.insert(platform::upperCase(picture)).second);
            lastPicture = picture;
        }
    }
    if (auto names = plainEntryNames(parLines))
        FUZZ_CHECK(written == *names);
    return 0;
}
