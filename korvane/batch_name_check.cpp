#include "korvane/batch_name_check.h"

#include <array>
#include <string_view>

#include "korvane/file_names.h"
#include "platform/batch_safety.h"
#include "platform/dos_names.h"
#include "platform/file_info.h"
#include "platform/host_paths.h"
#include "platform/letter_case.h"

namespace korvane {
namespace {

constexpr std::array<std::string_view, 20> kOptionWords = {
    "/?",       "/A",     "/A-", "/ADD", "/ADD-", "/ASK", "/C",  "/C-", "/D",  "/MENU",
    "/PARNAME", "/PLAIN", "/R",  "/R-",  "/SB",   "/SG",  "/SN", "/SO", "/SU", "/VIDEO"};

// DOS opens a device of that name, whatever the extension or folder: the
// batch file would never be a file.
std::optional<std::string> refusedDeviceName(const std::string& batName) {
    const std::string_view lastPart = platform::splitAtLastSeparator(batName, "\\/:").name;
    if (!platform::isDosDeviceName(lastPart))
        return std::nullopt;
    return batName + " is a DOS device name, not a batch file name";
}

// A batch file named as a program that the batch lines call would be run by
// every such line, itself included, in place of the program.
std::optional<std::string> refusedAsProgramName(std::string_view batName) {
    const std::string_view fileName = batName.substr(batName.find_last_of("/\\") + 1);
    if (!platform::namesCalledProgram(fileName))
        return std::nullopt;
    const std::string_view program = fileName.substr(0, fileName.find('.'));
    return std::string(fileName) + " would be run in place of the program " + std::string(program);
}

}  // namespace

std::optional<std::string> refusedBatchName(const RunState& state) {
    const std::string batName = platform::upperCase(state.batFileName.view());
    for (std::string_view word : kOptionWords) {
        if (batName == word)
            return batName + " is an option, not a batch file name";
    }
    if (auto refused = refusedDeviceName(batName))
        return refused;
    const std::string batPath = platform::resolveHostPath(state.batFileName.view());
    const std::string parName = platform::upperCase(state.parFileName.view());
    for (std::string_view input : {std::string_view(parName), kDoneListFile, kSettingsFile}) {
        if (platform::namesOneFile(batPath, platform::resolveHostPath(input))) {
            const std::string what = input == parName ? "the parameter file" : std::string(input);
            return "The batch file " + batName + " would replace " + what;
        }
    }
    return refusedAsProgramName(batName);
}

}  // namespace korvane
