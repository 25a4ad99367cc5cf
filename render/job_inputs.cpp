#include "render/job_inputs.h"

#include <algorithm>
#include <map>

#include "platform/directory_cache.h"
#include "platform/dos_files.h"
#include "platform/host_paths.h"
#include "platform/letter_case.h"
#include "platform/par_entries.h"
#include "render/asked_settings.h"
#include "render/definition_lookup.h"
#include "render/fractint_words.h"
#include "render/waves.h"
#include "render/written_names.h"

namespace fs = std::filesystem;

namespace render {

namespace {

// Fractint's own files: in its folder, or, in the Unix port's tree, in the
// folders its sstools.ini names for them.
std::optional<std::string> inFractintFolder(const std::string& fractintFolder,
                                            const std::string& name) {
    if (fractintFolder.empty())
        return std::nullopt;
    for (const char* inner : {"", "maps/", "formulas/", "ifs/", "lsystem/"}) {
        if (auto found = platform::regularFileIn(fractintFolder + "/" + inner, name))
            return found;
    }
    return std::nullopt;
}

constexpr std::size_t kLongestLine = 4096;

// Files of a kind that Fractint also finds in its own folder and renders
// without (a formula, colour map, IFS or L-system file): not inputs whose
// absence fails a picture.
bool foundElsewhereToo(const std::string& upperName) {
    for (const char* extension : {".FRM", ".MAP", ".IFS", ".L"}) {
        if (upperName.ends_with(extension))
            return true;
    }
    return false;
}

// The words of the body of the picture entry `entry` in the PAR file at
// `parHostPath`, as Fractint finds the entry: after its header's "{" up to
// the "}", ";" starting a comment in each line.
std::vector<std::string> entryBodyWords(const std::string& parHostPath, const std::string& entry) {
    const std::string wanted = platform::upperCase(platform::fractintEntryReference(entry));
    long header = 0;
    {
        platform::DosTextReader file;
        if (file.open(parHostPath) != 0)
            return {};
        platform::ParEntryReader entries(file);
        while (auto found = entries.next()) {
            if (found->kind == platform::EntryKind::picture &&
                platform::upperCase(found->reference) == wanted) {
                header = found->lineNumber;
                break;
            }
        }
        file.close();
    }
    if (header == 0)
        return {};
    platform::DosTextReader file;
    if (file.open(parHostPath) != 0)
        return {};
    std::vector<std::string> lines;
    std::string line;
    for (long number = 1; file.readLine(line, kLongestLine); ++number) {
        if (number < header)
            continue;
        if (number == header)
            line.erase(0, line.find('{') + 1);
        auto close = line.find('}');
        lines.push_back(line.substr(0, close));
        if (close != std::string::npos)
            break;
    }
    file.close();
    return commandFileWords(lines);
}

std::string baseOf(const std::string& name) {
    auto slash = name.find_last_of("/\\:");
    return platform::upperCase(slash == std::string::npos ? name : name.substr(slash + 1));
}

// The settings of a line with its entry's body in the place of its
// @FILE/ENTRY, from the body already read: asked_settings would read the PAR
// file again for every picture of a run. Command files are left out here.
AskedSettings lineSettings(const std::string& line, const std::vector<std::string>& bodyWords) {
    AskedSettings settings;
    auto take = [&settings](const std::string& word) {
        if (auto equals = word.find('='); equals != std::string::npos)
            settings.set(word.substr(0, equals), word.substr(equals + 1));
    };
    std::vector<std::string> words = splitWords(line);
    for (std::size_t i = 1; i < words.size(); ++i) {
        if (words[i].starts_with('@')) {
            if (words[i].find('/') != std::string::npos)
                std::for_each(bodyWords.begin(), bodyWords.end(), take);
        } else {
            take(words[i]);
        }
    }
    return settings;
}

// The formula, L-system or IFS that the words ask for where its file is
// found but holds no such definition, and the PAR file holds none either
// (what follows "needs "), or "". A file that is not found is the files'
// business; where Fractint's own folder is unknown, its own files cannot be
// looked into.
std::string lackingDefinition(const std::string& folder, const std::string& fractintFolder,
                              const std::optional<std::string>& par, const AskedSettings& asked) {
    std::optional<NeededDefinition> needed = neededDefinition(asked);
    if (!needed || (par && parDefines(*par, needed->prefix, needed->name)))
        return "";
    const std::string base = baseOf(needed->file);
    if (base != platform::upperCase(needed->file))
        return "";  // in a folder of its own, out of the collection's reach
    std::optional<std::string> file = platform::regularFileIn(folder, base);
    if (!file)
        file = inFractintFolder(fractintFolder, base);
    if (!file || fileDefines(*file, needed->name))
        return "";
    return "the " + needed->kind + " " + needed->name + ": not in " + base;
}

}  // namespace

std::vector<PictureInputs> readPictureInputs(const fs::path& collection,
                                             const std::string& fractintFolder,
                                             const BatchPlan& plan) {
    const std::string folder = collection.string() + "/";
    platform::resetDirectoryCache();            // pictures moved in since the folder was listed
    std::map<std::string, std::size_t> madeBy;  // upper-cased picture name: its first line
    for (std::size_t i = 0; i < plan.pictures.size(); ++i) {
        if (!plan.pictures[i].remark)
            madeBy.emplace(plan.pictures[i].picture, i);
    }
    std::vector<PictureInputs> inputs(plan.pictures.size());
    for (std::size_t i = 0; i < plan.pictures.size(); ++i) {
        const PictureLine& picture = plan.pictures[i];
        PictureInputs& needs = inputs[i];
        needs.files = picture.files;
        if (picture.remark)
            continue;
        std::optional<std::string> par;
        std::vector<std::string> bodyWords;
        if (!picture.entry.empty()) {
            par = platform::regularFileIn(folder, baseOf(picture.parFile));
            if (par) {
                bodyWords = entryBodyWords(*par, picture.entry);
                FractintWords body;
                readFractintWords(bodyWords, body);
                needs.writesOutside = writtenOutsideFolder(bodyWords);
                needs.files.insert(needs.files.end(), body.files.begin(), body.files.end());
            }
        }
        for (const auto& name : needs.files) {
            const std::string base = baseOf(name);
            if (base != platform::upperCase(name))
                continue;  // a file in a folder of its own, out of the collection's reach
            auto maker = madeBy.find(base);
            if (maker != madeBy.end() && maker->second < i) {
                continue;  // an earlier line's picture: a wave before this line's makes it
            } else if (platform::regularFileIn(folder, base)) {
                continue;
            } else if (maker != madeBy.end() && maker->second > i) {
                if (needs.madeLater.empty())
                    needs.madeLater = name;
            } else if (!foundElsewhereToo(base)) {
                if (needs.missing.empty())
                    needs.missing = name;
            } else if (needs.lacking.empty() && !inFractintFolder(fractintFolder, base)) {
                needs.lacking = base + ": not in the folder or Fractint's";
            }
        }
        if (needs.lacking.empty())
            needs.lacking = lackingDefinition(folder, fractintFolder, par,
                                              lineSettings(picture.line, bodyWords));
    }
    return inputs;
}

void takeInputs(const fs::path& collection, const std::string& fractintFolder, bool strict,
                BatchPlan& plan) {
    if (!plan.lineByLine)
        return;
    std::vector<PictureInputs> inputs = readPictureInputs(collection, fractintFolder, plan);
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        if (!inputs[i].writesOutside.empty()) {
            // Fractint takes the entry's words as the line's: the same rule.
            const PictureLine& picture = plan.pictures[i];
            plan.refusal = "the entry " + picture.parFile + "/" + picture.entry +
                           " writes outside its folder: " + inputs[i].writesOutside;
            return;
        }
        PictureLine& picture = plan.pictures[i];
        picture.files = inputs[i].files;
        if (!inputs[i].lacking.empty())
            picture.lacking = "needs " + inputs[i].lacking;
        if (!inputs[i].missing.empty())
            picture.missingInput =
                "needs " + inputs[i].missing + ": no line makes it and the folder lacks it";
        else if (!inputs[i].madeLater.empty())
            picture.missingInput = "needs " + inputs[i].madeLater +
                                   ": only a later line makes it and the folder lacks it";
        else if (strict)
            picture.missingInput = picture.lacking;
    }
    numberWaves(plan);
}

}  // namespace render
