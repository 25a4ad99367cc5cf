/*
 * Prepares names for the platform layer's file lookups and takes single text lines apart; nothing
 * is kept here between calls.
 */
#include "korvane/text_helpers.h"

#include "platform/dos_names.h"
#include "platform/dos_search.h"
#include "platform/gif_picture.h"

namespace korvane {

bool fileExistsIn(std::string_view directory, std::string_view fileName) {
    std::string path(directory);
    // An empty directory adds no backslash, since a leading one would point at the root instead of
    // the current folder.
    if (!path.empty() && path.back() != '\\')
        path += '\\';
    path += fileName;
    // Answered from the folder's listing, read once per run (attribute mask 63).
    return platform::dosEntryExists(path);
}

bool pictureFileExists(std::string_view fileName, const RunSettings& settings) {
    const auto size =
        settings.videoGiven ? platform::standardVideoSize(settings.videoMode.view()) : std::nullopt;
    return platform::isValidDosName(fileName) && platform::wholeGifIn("", fileName, size);
}

bool hasOpenBrace(std::string_view line) {
    return line.find('{') != std::string_view::npos;
}

bool hasCloseBrace(std::string_view line) {
    return line.find('}') != std::string_view::npos;
}

std::string splitKeyValue(std::string_view line, platform::Text<25>& lastValue) {
    lastValue.clear();
    std::size_t equals = line.find('=');
    // Without "=" the whole line comes back as the key, with lastValue already cleared.
    if (equals == std::string_view::npos)
        return upperCase(line);
    std::string value;
    // The first character after "=" always belongs to the value, even a blank.
    for (std::size_t i = equals + 1; i < line.size(); ++i) {
        char c = line[i];
        // A blank ends the value except in first place: "MAP= A B" gives " A", and "MAP=A B" gives
        // "A".
        if (c == ' ' && i > equals + 1)
            break;
        if (c == '\0' || c == '\r')
            continue;
        value += c;
    }
    lastValue = upperCase(value);
    return upperCase(line.substr(0, equals));
}

}  // namespace korvane
