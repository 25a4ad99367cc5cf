#include "tessarom/sstools_section.h"

#include "platform/batch_safety.h"
#include "platform/dos_files.h"
#include "platform/environment.h"
#include "platform/host_paths.h"
#include "platform/letter_case.h"
#include "platform/program_exit.h"
#include "tessarom/code_name.h"
#include "tessarom/stop_status.h"
#include "tessarom/text_rules.h"

namespace tessarom {
namespace {

constexpr std::string_view kSettingsFileName = "SSTOOLS.INI";
constexpr std::string_view kSectionHeader = "[TESSAROM]";
constexpr int kScreenWidth = platform::LineConsole::kWidth;

// The key of the kept directory listing for a search-list element: "" is the
// current directory, "/" the root (its element is empty once its "/" is
// removed), every other folder ends in "/".
std::string listingKeyFor(const std::string& element) {
    if (element == ".")
        return "";
    return element + "/";
}

std::optional<std::string> settingsFileIn(const std::string& element) {
    return platform::regularFileIn(listingKeyFor(element), kSettingsFileName);
}

// Every value goes into the Fractint lines; a control character there could
// cut a line or the file short. The run stops as for one on the command line.
void refuseControlCharacter(const std::string& value, platform::LineConsole& console) {
    if (!platform::hasControlCharacter(value))
        return;
    console.reportLine("SSTOOLS.INI holds a control character: nothing was written.");
    throw platform::ProgramExit{kStopStatus};
}

void applySetting(const std::string& value, RunState& state, platform::LineConsole& console) {
    constexpr std::string_view kVideo = "VIDEO=";
    constexpr std::string_view kCodeName = "CODENAME=";
    constexpr std::string_view kBatchOverwrite = "BATCHOVERWRITE=";
    constexpr std::string_view kInterpreter = "INTERPRETER=";
    if (value.starts_with(kInterpreter)) {
        state.interpreter = platform::batchInterpreterNamed(value.substr(kInterpreter.size()))
                                .value_or(state.interpreter);
    } else if (auto at = value.find(kVideo); at != std::string::npos) {
        state.videoMode = value.substr(at + kVideo.size());
    } else if (auto named = value.find(kCodeName); named != std::string::npos) {
        state.codeName = value.substr(named + kCodeName.size());
        if (!checkCodeName(state, console)) {
            state.codeName.clear();
            console.reportLine("The codename specified in SSTOOLS.INI is invalid.");
        }
    } else if (value.find(kBatchOverwrite) != std::string::npos) {
        state.overwrite = value.find('Y') != std::string::npos;
        state.overwriteGiven = true;
    } else {
        state.startupParms = state.startupParms.str() + value + " ";
    }
}

}  // namespace

std::optional<SettingsFileLocation> findSettingsFile(const std::vector<std::string>& pathFolders) {
    std::vector<std::string> searchList = {"./"};
    searchList.insert(searchList.end(), pathFolders.begin(), pathFolders.end());
    // An empty element ends the search, as does the end of the list.
    for (std::string element : searchList) {
        if (element.empty())
            break;
        if (element.back() == '/')
            element.pop_back();
        if (auto hostPath = settingsFileIn(element)) {
            return SettingsFileLocation{element, *hostPath};
        }
    }
    return std::nullopt;
}

void readSettingsFile(const SettingsFileLocation& location, RunState& state,
                      platform::LineConsole& console) {
    console.write("reading " + location.shownDirectory + "/" + std::string(kSettingsFileName) +
                  " ... ");
    platform::DosTextReader reader;
    if (reader.open(location.hostPath) != 0) {
        console.reportLine("Error reading SSTOOLS.INI");
        console.writeLine();
        return;
    }

    std::string line;
    bool headerFound = false;
    while (reader.readLine(line)) {
        // Comments are not removed here: "[TESSAROM] ; mine" is not the header.
        if (trimText(platform::upperCase(line)) == kSectionHeader) {
            headerFound = true;
            break;
        }
    }
    if (!headerFound) {
        console.writeLine("no Tessarom section found");
        console.writeLine();
        reader.close();
        return;
    }

    console.eraseLine();
    console.separatorLine();
    console.writeLine("SSTOOLS.INI values:");
    // Any "[" ends the section, even one inside a comment.
    while (reader.readLine(line) && line.find('[') == std::string::npos) {
        std::string value = trimText(platform::upperCase(line));
        if (auto comment = value.find(';'); comment != std::string::npos)
            value.resize(comment);
        if (value.empty())
            continue;
        if (console.column() + static_cast<int>(value.size()) + 2 > kScreenWidth) {
            console.writeLine();
        }
        refuseControlCharacter(value, console);
        console.write(value + ", ");
        applySetting(value, state, console);
    }

    state.codeName = trimText(state.codeName.view());
    if (console.column() > 2)
        console.eraseBack(2);  // the last ", "
    console.writeLine();
    reader.close();
}

void readSettingsSection(RunState& state, platform::LineConsole& console) {
    if (auto location = findSettingsFile(platform::searchPathFolders())) {
        readSettingsFile(*location, state, console);
    }
}

}  // namespace tessarom
