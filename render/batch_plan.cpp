#include "render/batch_plan.h"

#include <cctype>
#include <cstdio>
#include <set>

#include "platform/letter_case.h"
#include "render/done_call.h"
#include "render/fractint_words.h"

namespace render {

namespace {

constexpr int kMostNestedCalls = 8;

struct Reading {
    const LineReader& readLines;
    BatchPlan plan;
    int unnamed = 0;  // lines that name no picture and no entry
};

std::string trimmed(const std::string& text) {
    auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string firstWord(const std::string& text, std::string& rest) {
    auto words = text.find_first_of(" \t");
    std::string word = text.substr(0, words);
    rest = words == std::string::npos ? "" : trimmed(text.substr(words));
    return platform::upperCase(word);
}

void refuse(Reading& reading, const std::string& reason) {
    if (reading.plan.lineByLine) {
        reading.plan.lineByLine = false;
        reading.plan.wholeReason = reason;
    }
}

// A name made of the characters a DOS file name takes, "_" for the others.
std::string dosBaseName(const std::string& text) {
    std::string name;
    for (char c : text.substr(0, 8))
        name += std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' ? c : '_';
    return platform::upperCase(name);
}

void readFractintLine(Reading& reading, const std::string& line, const std::string& words,
                      bool remark) {
    FractintWords read;
    readFractintWords(splitWords(words), read);
    for (const auto& commandFile : read.commandFiles) {
        if (auto lines = reading.readLines(commandFile))
            readFractintWords(commandFileWords(*lines), read);
    }
    PictureLine picture;
    picture.line = line;
    picture.entry = read.entry;
    picture.video = read.video;
    picture.parFile = read.parFile;
    picture.files = read.files;
    picture.overwrite = read.overwrite;
    picture.remark = remark;
    if (!read.saveName.empty()) {
        picture.picture = pictureFileName(read.saveName);
        picture.madeAs = picture.picture;
    } else {
        // Fractint's own name in an empty folder; the collection's name from
        // the entry, as korvane names an entry's picture.
        picture.madeAs = "FRACT001.GIF";
        std::string base = dosBaseName(read.entry);
        picture.namedByEntry = !base.empty();
        if (base.empty()) {
            char numbered[24];
            std::snprintf(numbered, sizeof numbered, "FRACT%03d", ++reading.unnamed);
            base = numbered;
        }
        picture.picture = base + ".GIF";
    }
    reading.plan.pictures.push_back(std::move(picture));
}

// The done-list call after a picture line: `korvane /D NAME [PICTURE]`, its
// words as DOS splits them. A line without savename= saves the entry's
// picture under the name korvane gave it: PICTURE, or NAME's first 8
// characters.
void recordDoneCall(PictureLine& picture, const std::vector<std::string>& words) {
    for (const auto& word : words)
        picture.doneName += (picture.doneName.empty() ? "" : " ") + word;
    if (picture.namedByEntry)
        picture.picture = dosBaseName(words.size() > 1 ? words[1] : words[0]) + ".GIF";
}

// Two lines that make one picture make the batch file run whole.
void refuseSharedPictures(Reading& reading) {
    std::set<std::string> pictures;
    for (const auto& picture : reading.plan.pictures) {
        if (!picture.remark && !pictures.insert(picture.picture).second)
            return refuse(reading, "two lines make " + picture.picture);
    }
}

void readBatch(Reading& reading, const std::string& batchName,
               const std::vector<std::string>& parameters, int depth);

// One line of a batch file; anything not known makes the batch run whole.
void readLine(Reading& reading, const std::string& rawLine, const std::string& batchName,
              const std::vector<std::string>& parameters, int depth) {
    bool missing = false;
    std::string line = trimmed(putParameters(rawLine, batchName, parameters, missing));
    if (!line.empty() && line[0] == '@')
        line = trimmed(line.substr(1));
    if (line.empty() || line[0] == ':')
        return;
    if (line.find_first_of("<>|") != std::string::npos) {
        refuse(reading, "a line redirects or pipes: " + line);
        return;
    }
    std::string rest;
    std::string command = firstWord(line, rest);
    if (command == "REM") {
        // A line of Fractint's made a remark (its picture is there) names
        // a picture or an entry; a comment that starts with the word does not.
        std::string words;
        if (firstWord(rest, words) != "FRACTINT")
            return;
        FractintWords read;
        readFractintWords(splitWords(words), read);
        if (!read.saveName.empty() || !read.entry.empty())
            readFractintLine(reading, rest, words, true);
        return;
    }
    if (command == "ECHO" || command == "GOTO")
        return;
    if (command == "IF") {
        // IF [NOT] ERRORLEVEL n COMMAND, or IF "x" == "y" COMMAND: the
        // jumps of the tools' frames, or the done-list call after a line.
        std::string condition = firstWord(rest, rest);
        if (condition == "NOT")
            condition = firstWord(rest, rest);
        if (condition == "ERRORLEVEL") {
            firstWord(rest, rest);
        } else {
            if (firstWord(rest, rest) != "==")
                return refuse(reading, "a line the runner does not know: " + line);
            firstWord(rest, rest);
        }
        std::string then;
        std::string thenCommand = firstWord(rest, then);
        if (thenCommand == "GOTO")
            return;
        line = rest;
        command = thenCommand;
        rest = then;
    }
    // A missing parameter matters on a line that reaches a program; a CALL
    // hands the batch file it calls one word fewer, as DOS does, and that
    // file's own lines tell.
    if (missing && command != "CALL")
        reading.plan.usesMissingParameter = true;
    if (command == "KORVANE") {
        std::string name;
        if (firstWord(rest, name) == "/D" && !name.empty() && !reading.plan.pictures.empty() &&
            reading.plan.pictures.back().doneName.empty() && !reading.plan.pictures.back().remark)
            recordDoneCall(reading.plan.pictures.back(), doneCallWords(name));
        else
            refuse(reading, "a korvane line that follows no picture line: " + line);
        return;
    }
    if (command == "FRACTINT") {
        readFractintLine(reading, line, rest, false);
        return;
    }
    if (command == "CALL" && depth < kMostNestedCalls) {
        std::vector<std::string> arguments = splitWords(rest);
        if (!arguments.empty()) {
            std::string called = arguments[0];
            arguments.erase(arguments.begin());
            readBatch(reading, called, arguments, depth + 1);
            return;
        }
    }
    refuse(reading, "a line the runner does not know: " + line);
}

void readBatch(Reading& reading, const std::string& batchName,
               const std::vector<std::string>& parameters, int depth) {
    std::string name = batchName;
    if (name.find('.') == std::string::npos)
        name += ".BAT";
    auto lines = reading.readLines(name);
    if (!lines)
        return refuse(reading, "no batch file " + name);
    for (const auto& line : *lines) {
        readLine(reading, line, batchName, parameters, depth);
        if (!reading.plan.lineByLine)
            return;
    }
}

}  // namespace

std::string putParameters(const std::string& line, const std::string& batchName,
                          const std::vector<std::string>& parameters, bool& missing) {
    std::string result;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '%' || i + 1 == line.size()) {
            result += line[i];
            continue;
        }
        char next = line[i + 1];
        if (next == '%') {
            result += '%';
            ++i;
        } else if (next >= '0' && next <= '9') {
            std::size_t number = static_cast<std::size_t>(next - '0');
            if (number == 0)
                result += batchName;
            else if (number <= parameters.size())
                result += parameters[number - 1];
            else
                missing = true;
            ++i;
        } else {
            result += '%';
        }
    }
    return result;
}

BatchPlan planBatch(const std::string& batchName, const std::vector<std::string>& parameters,
                    const LineReader& readLines) {
    Reading reading{readLines, {}, 0};
    readBatch(reading, batchName, parameters, 0);
    refuseSharedPictures(reading);
    if (!reading.plan.lineByLine)
        reading.plan.pictures.clear();
    return reading.plan;
}

}  // namespace render
