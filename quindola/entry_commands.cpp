#include "quindola/entry_commands.h"

#include <optional>

#include "platform/dos_error.h"
#include "platform/dos_files.h"
#include "platform/letter_case.h"
#include "platform/par_entries.h"
#include "platform/program_exit.h"
#include "quindola/refusal.h"

namespace quindola {
namespace {

// Fractint reads a PAR line into 512 bytes.
constexpr std::size_t kFractintLineLength = 511;
// Commands of one entry: far beyond any real entry, a bound for a file that never closes one.
constexpr std::size_t kEntryTextLimit = 1 << 20;

[[noreturn]] void fileError(int error, const std::string& what) {
    throw platform::RunTimeError{error, what};
}

bool separates(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

struct FoundEntry {
    platform::ParEntry header;
    // Entries that begin earlier on the header's line ("a { } b { }"): the
    // entry's "{" is the one after theirs.
    int earlierOnItsLine = 0;
};

// The entry's header as the shared reader finds it: the first one whose
// reference is the name (no more than the characters Fractint compares).
FoundEntry findEntry(const std::string& fileName, const std::string& entryName) {
    platform::DosTextReader file;
    if (int error = file.open(fileName))
        fileError(error, "cannot open " + shownFileName(fileName));
    std::optional<platform::ParEntry> found;
    long previousLine = 0;
    int onItsLine = 0;
    if (entryName.size() <= platform::kFractintEntryNameLimit) {
        platform::ParEntryReader reader(file);
        const std::string wanted = platform::upperCase(entryName);
        while ((found = reader.next())) {
            onItsLine = found->lineNumber == previousLine ? onItsLine + 1 : 0;
            previousLine = found->lineNumber;
            if (platform::upperCase(found->reference) == wanted)
                break;
        }
    }
    if (int error = file.close())
        fileError(error, "cannot read " + shownFileName(fileName));
    if (!found || found->kind != platform::EntryKind::picture) {
        fileError(
            platform::dos_error::kFileNotFound,
            shownFileName(fileName) + " has no picture entry named " + shownFileName(entryName));
    }
    return {*found, onItsLine};
}

// Fractint's reading of an entry's body, line by line.
class CommandSplitter {
  public:
    explicit CommandSplitter(std::vector<std::string>& commands) : commands_(commands) {}

    // Takes one line; false once the body has ended.
    bool takeLine(std::string_view line) {
        std::size_t at = 0;
        if (joining_) {
            while (at < line.size() && separates(line[at]))
                ++at;
            joining_ = false;
        }
        for (; at < line.size(); ++at) {
            const char c = line[at];
            if (c == '\\' && at + 1 == line.size()) {
                joining_ = true;
                return true;
            }
            if (separates(c) || c == ';') {
                if (!endCommand())
                    return false;
                if (c == ';')
                    return true;
                continue;
            }
            command_ += c;
            if (command_.size() > kFractintCommandLength)
                refuse("a command of the entry is longer than the 10000 characters Fractint takes");
        }
        return endCommand();
    }

  private:
    // False when the command ended is the body's "}".
    bool endCommand() {
        if (command_.empty())
            return true;
        if (command_ == "}")
            return false;
        total_ += command_.size();
        if (total_ > kEntryTextLimit)
            refuse("the entry's commands are longer than a megabyte");
        commands_.push_back(std::move(command_));
        command_.clear();
        return true;
    }

    std::vector<std::string>& commands_;
    std::string command_;
    bool joining_ = false;
    std::size_t total_ = 0;
};

}  // namespace

Command splitCommand(const std::string& command) {
    const std::size_t equals = command.find('=', 1);
    if (equals == std::string::npos)
        return {platform::upperCase(command), "", false};
    std::size_t nameEnd = equals;
    if (nameEnd > 1 && command[nameEnd - 1] == ':')
        --nameEnd;
    return {platform::upperCase(command.substr(0, nameEnd)), command.substr(equals + 1), true};
}

std::pair<std::string, std::string> splitEntryReference(std::string_view reference) {
    const std::size_t slash = reference.rfind('/');
    if (slash == std::string_view::npos || slash == 0 || slash + 1 == reference.size())
        refuse("@ needs a PAR file and an entry: @FILE/ENTRY");
    return {std::string(reference.substr(0, slash)), std::string(reference.substr(slash + 1))};
}

EntryCommands readEntryCommands(const std::string& fileName, const std::string& entryName) {
    const FoundEntry found = findEntry(fileName, entryName);
    EntryCommands entry{fileName, found.header.name, {}};
    platform::DosTextReader file;
    if (int error = file.open(fileName))
        fileError(error, "cannot open " + shownFileName(fileName));
    std::string line;
    for (long number = 1; number < found.header.lineNumber; ++number)
        file.readLine(line, kFractintLineLength);
    // The body begins after the entry's "{" on its header line.
    file.readLine(line, kFractintLineLength);
    std::size_t brace = line.find('{');
    for (int earlier = 0; earlier < found.earlierOnItsLine; ++earlier)
        brace = line.find('{', brace + 1);
    CommandSplitter splitter(entry.commands);
    bool open = splitter.takeLine(std::string_view(line).substr(brace + 1));
    while (open && file.readLine(line, kFractintLineLength))
        open = splitter.takeLine(line);
    if (int error = file.close())
        fileError(error, "cannot read " + shownFileName(fileName));
    return entry;
}

}  // namespace quindola
