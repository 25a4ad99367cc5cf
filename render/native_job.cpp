/*
 * Makes every file name that a job's line, command files and PAR entry write exist in the job's
 * in/ in that exact case. The names are gathered into one set first; then copies are renamed or
 * duplicated to match it, so the lookups before that step ignore case. For the Unix port it goes
 * on to lower-case the names of the remaining files, rewrite the settings inside the PAR and
 * command files, and append the port's words to `job`. Those later steps rely on the exact names
 * already being in place.
 */
#include "render/native_job.h"

#include <fstream>
#include <optional>
#include <set>

#include "platform/dos_files.h"
#include "platform/letter_case.h"
#include "platform/par_entries.h"
#include "render/fractint_words.h"
#include "render/xfractint.h"

namespace fs = std::filesystem;

namespace render {

namespace {

// The file of in/ with this name in any letter case, preferring the name
// exactly.
std::optional<fs::path> fileInAnyCase(const fs::path& folder, const std::string& name) {
    if (fs::is_regular_file(folder / name))
        return folder / name;
    std::string upper = platform::upperCase(name);
    // Directory order is unspecified, so when several names differ only in case and none is exact,
    // whichever comes first is taken. The iterator throws if the folder cannot be opened.
    for (const auto& file : fs::directory_iterator(folder)) {
        if (file.is_regular_file() &&
            platform::equalsUpperCased(upper, file.path().filename().string()))
            return file.path();
    }
    return std::nullopt;
}

std::vector<std::string> readLines(const fs::path& file) {
    std::vector<std::string> lines;
    platform::DosTextReader reader;
    // A file that cannot be opened gives the same empty list as an empty file.
    if (reader.open(file.string()) != 0)
        return lines;
    std::string line;
    while (reader.readLine(line, 4096))
        lines.push_back(line);
    reader.close();
    return lines;
}

void writeLines(const fs::path& file, const std::vector<std::string>& lines) {
    // Binary mode keeps the CR LF pairs exactly as written below.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (const auto& line : lines)
        out << line << "\r\n";
}

// The words of ENTRY's body in a PAR file, as Fractint finds the entry: the
// first whose name's compared characters equal ENTRY in any letter case.
std::vector<std::string> entryWords(const fs::path& parFile, const std::string& entry) {
    // The file is read twice: here for its plain lines, then through the entry reader, which knows
    // where entries start. The header's line number ties the two together.
    std::vector<std::string> lines = readLines(parFile);
    platform::DosTextReader reader;
    if (reader.open(parFile.string()) != 0)
        return {};
    platform::ParEntryReader entries(reader);
    std::string wanted = platform::upperCase(entry);
    long headerLine = 0;
    while (auto found = entries.next()) {
        if (platform::upperCase(found->reference) == wanted) {
            headerLine = found->lineNumber;
            break;
        }
    }
    reader.close();
    // Line numbers count from 1, so 0 still means that no entry matched.
    if (headerLine == 0 || headerLine > static_cast<long>(lines.size()))
        return {};
    std::vector<std::string> body;
    std::string first = lines[static_cast<std::size_t>(headerLine - 1)];
    body.push_back(first.substr(first.find('{') + 1));
    for (auto i = static_cast<std::size_t>(headerLine); i < lines.size(); ++i)
        body.push_back(lines[i]);
    // The first closing brace ends the body, and the text before it on that line is kept. Without
    // one the body runs to the end of the file.
    for (std::size_t i = 0; i < body.size(); ++i) {
        auto close = body[i].find('}');
        if (close != std::string::npos) {
            body[i].erase(close);
            body.resize(i + 1);
            break;
        }
    }
    return commandFileWords(body);
}

struct JobFile {
    std::vector<std::string> lines;  // key=value
    std::string value(const std::string& key) const {
        // The first line with the key wins. The "=" in the prefix keeps `line` from matching a
        // longer key such as `lines`. A missing key and an empty value both give "".
        for (const auto& line : lines) {
            if (line.starts_with(key + "="))
                return line.substr(key.size() + 1);
        }
        return "";
    }
};

// Gives the copy of each written name that name; a copy that another
// written name needs too is copied, not renamed.
void nameAsWritten(const fs::path& in, const std::set<std::string>& written) {
    for (const auto& name : written) {
        // With A.MAP and a.map both written and only a.map on disk, A.MAP is made as a copy, since
        // a rename would take a.map away from the other name.
        auto found = fileInAnyCase(in, name);
        if (!found || found->filename() == name)
            continue;
        if (written.contains(found->filename().string()))
            fs::copy_file(*found, in / name);
        else
            fs::rename(*found, in / name);
    }
}

}  // namespace

std::vector<std::string> namedFiles(const std::vector<std::string>& words) {
    std::vector<std::string> names;
    for (const auto& word : words) {
        if (word.size() > 1 && word[0] == '@') {
            // The last slash sets off the entry: `@dir/A.PAR/Foo` has it at 10, so nine characters
            // from 1 give dir/A.PAR, and then A.PAR without its folder. Without a slash, npos as
            // the count takes the rest of the word.
            auto slash = word.rfind('/');
            names.push_back(
                withoutFolder(word.substr(1, slash == std::string::npos ? slash : slash - 1)));
            continue;
        }
        auto equals = word.find('=');
        if (equals == std::string::npos || equals + 1 == word.size())
            continue;
        std::string key = platform::upperCase(word.substr(0, equals));
        std::string value = word.substr(equals + 1);
        if (key == "COLORS" && value.size() > 1 && value[0] == '@')
            names.push_back(withoutFolder(value.substr(1)));
        if (auto extension = fileKeyExtension(key)) {
            std::string name = withoutFolder(value);
            names.push_back(hasExtension(name) ? name : name + platform::lowerCase(*extension));
        }
    }
    return names;
}

void fitJobForNative(const fs::path& jobFolder, bool unixPort) {
    JobFile job;
    std::ifstream jobIn(jobFolder / "job");
    for (std::string line; std::getline(jobIn, line);)
        job.lines.push_back(line);
    jobIn.close();
    if (job.value("kind") != "line")
        return;
    fs::path in = jobFolder / "in";
    std::vector<std::string> words = splitWords(job.value("line"));
    if (!words.empty())
        words.erase(words.begin());  // the program's name
    // Translated before any name is collected, so that the names gathered are those the port will
    // be given.
    if (unixPort)
        words = portWords(words);

    // The line's own names, those of its command files and of its entry,
    // each as the renderer will be given it.
    std::set<std::string> written;
    std::set<std::string> commandFiles, parFiles;
    auto takeWords = [&](const std::vector<std::string>& taken) {
        for (const auto& name : namedFiles(taken))
            written.insert(name);
        for (const auto& word : taken) {
            if (word.size() < 2 || word[0] != '@')
                continue;
            auto slash = word.rfind('/');
            if (slash == std::string::npos)
                commandFiles.insert(withoutFolder(word.substr(1)));
            else
                parFiles.insert(withoutFolder(word.substr(1, slash - 1)));
        }
    };
    takeWords(words);
    // Loops over a copy because takeWords adds to commandFiles. A command file named inside
    // another has its name recorded but is not opened for further names.
    for (const auto& name : std::set<std::string>(commandFiles)) {
        if (auto file = fileInAnyCase(in, name)) {
            std::vector<std::string> inner = commandFileWords(readLines(*file));
            takeWords(unixPort ? portWords(inner) : inner);
        }
    }
    for (const auto& word : words) {
        auto slash = word.rfind('/');
        if (word.size() < 2 || word[0] != '@' || slash == std::string::npos)
            continue;
        if (auto file = fileInAnyCase(in, withoutFolder(word.substr(1, slash - 1)))) {
            std::vector<std::string> body = entryWords(*file, word.substr(slash + 1));
            // The names must match the entry's text as the port will read it, after the PAR file
            // is lower-cased below.
            if (unixPort) {
                for (auto& bodyWord : body)
                    bodyWord = dosLowerCase(bodyWord);
            }
            takeWords(body);
        }
    }
    nameAsWritten(in, written);
    if (!unixPort)
        return;

    // The port looks for the files the line does not name (formula files,
    // maps) by the lower-case names its lower-cased settings give.
    std::vector<std::string> unnamed;
    // The names are collected before renaming, since changing a folder while iterating over it
    // leaves unspecified what the iterator returns.
    for (const auto& file : fs::directory_iterator(in)) {
        if (!written.contains(file.path().filename().string()))
            unnamed.push_back(file.path().filename().string());
    }
    for (const auto& name : unnamed) {
        std::string lower = platform::lowerCase(name);
        // A rename would replace an existing file of that name, so the file then keeps its own
        // name.
        if (lower != name && !fs::exists(in / lower))
            fs::rename(in / name, in / lower);
    }
    auto lowerFile = [&](const std::string& name, SettingsText kind) {
        if (!fs::is_regular_file(in / name))
            return;
        std::vector<std::string> lines = readLines(in / name);
        std::vector<std::string> lowered = lowerCasedSettings(lines, kind);
        // A file that needs no change is not rewritten and keeps its bytes, line ends included.
        if (lowered != lines)
            writeLines(in / name, lowered);
    };
    for (const auto& name : parFiles)
        lowerFile(name, SettingsText::parFile);
    for (const auto& name : commandFiles)
        lowerFile(name, SettingsText::commandFile);

    std::string portLine;
    for (const auto& word : words)
        portLine += (portLine.empty() ? "" : " ") + word;
    // Appended, so the job's existing lines, the DOS line among them, stay as they were.
    std::ofstream jobOut(jobFolder / "job", std::ios::app);
    jobOut << "native-words=" << portLine << '\n';
}

}  // namespace render
