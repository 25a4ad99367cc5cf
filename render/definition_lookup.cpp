/*
 * Turns a picture's settings into the definition it needs, by a table with a row for each type
 * that has one, and looks names up in files on disk. The two public lookups prepare the wanted
 * name in their own way and share one search, which a flag limits to definitions or to plain
 * entries.
 */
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
    // Compared with the upper-cased type= word, so it has to be written in capitals here.
    const char* type;
    const char* kind;
    const char* prefix;
    const char* nameKey;
    const char* fileKey;
    const char* defaultFile;
    const char* extension;
};
constexpr DefinitionKind kKinds[] = {
    {"FORMULA", "formula", "frm:", "formulaname", "formulafile", "FRACTINT.FRM", ".FRM"},
    {"LSYSTEM", "L-system", "lsys:", "lname", "lfile", "FRACTINT.L", ".L"},
    {"IFS", "IFS", "ifs:", "ifs", "ifsfile", "FRACTINT.IFS", ".IFS"},
    {"IFS3D", "IFS", "ifs:", "ifs", "ifsfile", "FRACTINT.IFS", ".IFS"},
};

// True when some entry that the reader finds in the file at `hostPath` is
// named `wanted` (an upper-cased reference), of the kind asked for.
bool holdsEntry(const std::string& hostPath, const std::string& wanted, bool definitions) {
    platform::DosTextReader file;
    // A file that cannot be opened counts as one without the entry, so the caller gets false and
    // no error.
    if (file.open(hostPath) != 0)
        return false;
    platform::ParEntryReader entries(file);
    bool found = false;
    while (auto entry = entries.next()) {
        const bool isDefinition = entry->kind == platform::EntryKind::definition;
        // A definition's reference is worked out from its name, as the wanted one was in
        // parDefines; a plain entry brings its own.
        const std::string reference =
            isDefinition ? std::string(platform::fractintDefinitionReference(entry->name))
                         : entry->reference;
        // The kind has to agree too, so a plain entry never answers for a definition of the same
        // name. The first match ends the search.
        if (isDefinition == definitions && platform::upperCase(reference) == wanted) {
            found = true;
            break;
        }
    }
    file.close();
    return found;
}

}  // namespace

std::optional<NeededDefinition> neededDefinition(const AskedSettings& asked) {
    // Without type= this is empty, matches no row and ends in nothing.
    const std::string type = platform::upperCase(asked.value("type").value_or(""));
    for (const auto& kind : kKinds) {
        if (type != kind.type)
            continue;
        const std::string name = asked.value(kind.nameKey).value_or("");
        if (name.empty())
            return std::nullopt;
        // With type=formula, formulafile=MINE gives MINE.FRM, a name that has an extension stays
        // as written, and no formulafile= gives FRACTINT.FRM.
        std::string file = asked.value(kind.fileKey).value_or("");
        if (file.empty())
            file = kind.defaultFile;
        else if (!hasExtension(file))
            file += kind.extension;
        return NeededDefinition{kind.kind, kind.prefix, name, file};
    }
    return std::nullopt;
}

bool fileDefines(const std::string& hostPath, const std::string& name) {
    return holdsEntry(hostPath, platform::upperCase(platform::fractintEntryReference(name)), false);
}

bool parDefines(const std::string& hostPath, const std::string& prefix, const std::string& name) {
    // The prefix is joined on before the conversion, so the whole name is converted as those in
    // the file are.
    return holdsEntry(
        hostPath, platform::upperCase(platform::fractintDefinitionReference(prefix + name)), true);
}

}  // namespace render
