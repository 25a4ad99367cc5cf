#include "render/definition_lookup.h"

#include "platform/dos_files.h"
#include "platform/letter_case.h"
#include "platform/par_entries.h"
#include "render/fractint_words.h"

namespace render {

namespace {

// The settings that name a type's definition and its file, and the file
// Fractint reads when none is named.
struct DefinitionKind {
    const char* type;
    const char* kind;
    const char* prefix;
    const char* nameKey;
    const char* fileKey;
    const char* defaultFile;
    const char* extension;
};
constexpr DefinitionKind kKinds[] = {
    {"FORMULA", "formula", "frm:", "FORMULANAME", "FORMULAFILE", "FRACTINT.FRM", ".FRM"},
    {"LSYSTEM", "L-system", "lsys:", "LNAME", "LFILE", "FRACTINT.L", ".L"},
    {"IFS", "IFS", "ifs:", "IFS", "IFSFILE", "FRACTINT.IFS", ".IFS"},
    {"IFS3D", "IFS", "ifs:", "IFS", "IFSFILE", "FRACTINT.IFS", ".IFS"},
};

// True when some entry that the reader finds in the file at `hostPath` is
// named `wanted` (an upper-cased reference), of the kind asked for.
bool holdsEntry(const std::string& hostPath, const std::string& wanted, bool definitions) {
    platform::DosTextReader file;
    if (file.open(hostPath) != 0)
        return false;
    platform::ParEntryReader entries(file);
    bool found = false;
    while (auto entry = entries.next()) {
        const bool isDefinition = entry->kind == platform::EntryKind::definition;
        const std::string reference =
            isDefinition ? std::string(platform::fractintDefinitionReference(entry->name))
                         : entry->reference;
        if (isDefinition == definitions && platform::upperCase(reference) == wanted) {
            found = true;
            break;
        }
    }
    file.close();
    return found;
}

}  // namespace

std::optional<NeededDefinition> neededDefinition(const std::vector<std::string>& words) {
    std::string type;
    std::vector<std::pair<std::string, std::string>> settings;
    for (const auto& word : words) {
        auto equals = word.find('=');
        if (equals == std::string::npos)
            continue;
        std::string key = platform::upperCase(word.substr(0, equals));
        if (key == "TYPE")
            type = platform::upperCase(word.substr(equals + 1));
        settings.emplace_back(key, word.substr(equals + 1));
    }
    for (const auto& kind : kKinds) {
        if (type != kind.type)
            continue;
        NeededDefinition needed{kind.kind, kind.prefix, "", kind.defaultFile};
        for (const auto& [key, value] : settings) {
            if (key == kind.nameKey)
                needed.name = value;
            else if (key == kind.fileKey && !value.empty())
                needed.file = hasExtension(value) ? value : value + kind.extension;
        }
        if (needed.name.empty())
            return std::nullopt;
        return needed;
    }
    return std::nullopt;
}

bool fileDefines(const std::string& hostPath, const std::string& name) {
    return holdsEntry(hostPath, platform::upperCase(platform::fractintEntryReference(name)), false);
}

bool parDefines(const std::string& hostPath, const std::string& prefix, const std::string& name) {
    return holdsEntry(
        hostPath, platform::upperCase(platform::fractintDefinitionReference(prefix + name)), true);
}

}  // namespace render
