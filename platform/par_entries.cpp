/*
 * Scans a PAR file line by line and hands out its entries, each with its kind and, for a picture,
 * the reason why no batch line can reach it. The scan position lives in the reader between calls,
 * so several entries may share one line. A picture is judged only once its closing brace has been
 * found, against the references of the pictures before it; the outcome therefore depends on
 * reading the file in order.
 */
#include "platform/par_entries.h"

#include <functional>

#include "platform/letter_case.h"

namespace platform {
namespace {

bool isBlankOrTab(char c) {
    return c == ' ' || c == '\t';
}

bool endsName(char c) {
    return isBlankOrTab(c) || c == '(' || c == ';' || c == '[' || c == '{';
}

constexpr std::string_view kDefinitionPrefixes[] = {"FRM:", "IFS:", "LSYS:", "PAR:"};

bool startsWithNoCase(std::string_view text, std::string_view upperPrefix) {
    return text.size() >= upperPrefix.size() &&
           equalsUpperCased(upperPrefix, text.substr(0, upperPrefix.size()));
}

EntryKind kindOf(std::string_view name) {
    for (std::string_view prefix : kDefinitionPrefixes) {
        if (startsWithNoCase(name, prefix))
            return EntryKind::definition;
    }
    return equalsUpperCased("COMMENT", name) ? EntryKind::commentBlock : EntryKind::picture;
}

}  // namespace

// The result is a view into the argument, so a caller that keeps it must copy it, as headerAt
// does.
std::string_view fractintEntryReference(std::string_view entryName) {
    return entryName.substr(0, kFractintEntryNameLimit);
}

std::string_view fractintDefinitionReference(std::string_view definitionName) {
    for (std::string_view prefix : kDefinitionPrefixes) {
        // The prefix does not count towards the limit: a name after "LSYS:" keeps up to 5 + 18 =
        // 23 characters.
        if (startsWithNoCase(definitionName, prefix))
            return definitionName.substr(0, prefix.size() + kFractintEntryNameLimit);
    }
    return fractintEntryReference(definitionName);
}

std::string_view noLineReasonText(NoLineReason reason) {
    switch (reason) {
        case NoLineReason::none:
            return "";
        case NoLineReason::emptyName:
            return "its header line names no entry";
        case NoLineReason::sameName:
            return "an earlier entry has the same name";
        case NoLineReason::sharesReference:
            return "an earlier entry shares its first 18 characters";
        case NoLineReason::holdsSlash:
            return "Fractint splits its name at the \"/\"";
    }
    return "";
}

bool ParEntryReader::readNextLine() {
    if (ended_ || !file_.readLine(line_, kParEntryLineLength)) {
        ended_ = true;
        return false;
    }
    ++lineNumber_;
    position_ = 0;
    return true;
}

std::optional<ParEntry> ParEntryReader::next() {
    while (true) {
        while (position_ < line_.size() && isBlankOrTab(line_[position_]))
            ++position_;
        // Before the first read the line is empty, so the first call comes through here as well.
        if (position_ >= line_.size() || line_[position_] == ';') {
            if (!readNextLine())
                return std::nullopt;
            continue;
        }
        std::optional<ParEntry> entry = headerAt(position_);
        if (entry)
            return entry;
        // headerAt returns nothing both for a line that opens no entry and for a body without end;
        // only the latter sets ended_.
        if (ended_)
            return std::nullopt;
    }
}

// The entry whose header begins at `position`, once its body has ended;
// nothing when the line opens no entry. `position` is left where the scan goes
// on: past the body's "}", or at the end of a line that opens nothing.
std::optional<ParEntry> ParEntryReader::headerAt(std::size_t& position) {
    std::size_t nameEnd = position;
    while (nameEnd < line_.size() && !endsName(line_[nameEnd]))
        ++nameEnd;
    const std::size_t brace = line_.find('{', nameEnd);
    // npos is the largest value, so a missing mark compares as lying after everything. In "A{x}
    // B{" the closing brace at 3 comes before the second "{" at 6: A is an entry, and the scan
    // goes on at 4 to find B.
    const std::size_t closing = brace == std::string::npos ? brace : line_.find('}', brace);
    const std::size_t secondBrace = brace == std::string::npos ? brace : line_.find('{', brace + 1);
    // Between the name and its "{", a ";" starts a comment that hides the "{".
    const std::size_t comment = line_.find(';', nameEnd);
    if (brace == std::string::npos || comment < brace || secondBrace < closing) {
        position = line_.size();
        return std::nullopt;
    }

    ParEntry entry;
    // Copied before the body is read, because readNextLine overwrites line_ and resets position_,
    // which `position` refers to.
    entry.headerLine = line_;
    entry.lineNumber = lineNumber_;
    entry.namePosition = position;
    entry.name = line_.substr(position, nameEnd - position);
    entry.reference = std::string(fractintEntryReference(entry.name));
    entry.kind = kindOf(entry.name);

    if (closing != std::string::npos) {
        position = closing + 1;
    } else {
        std::size_t found = std::string::npos;
        while (found == std::string::npos) {
            if (!readNextLine())
                return std::nullopt;  // the "}" never comes: Fractint's scan ends
            found = line_.find('}');
        }
        position = found + 1;
    }
    if (entry.kind == EntryKind::picture)
        judge(entry);
    return entry;
}

void ParEntryReader::judge(ParEntry& entry) {
    if (entry.name.empty()) {
        entry.noLine = NoLineReason::emptyName;
        return;
    }
    const std::size_t nameHash = std::hash<std::string>{}(upperCase(entry.name));
    // try_emplace leaves an existing owner alone, so later names are compared with the first
    // picture of that reference. Equal hashes mean the same whole name in any letter case.
    const auto [owner, first] = owners_.try_emplace(upperCase(entry.reference), nameHash);
    if (!first) {
        entry.noLine =
            owner->second == nameHash ? NoLineReason::sameName : NoLineReason::sharesReference;
    } else if (entry.reference.find('/') != std::string::npos) {
        // A slash beyond the 18th character does no harm, and a picture refused here still owns
        // its reference.
        entry.noLine = NoLineReason::holdsSlash;
    }
}

}  // namespace platform
