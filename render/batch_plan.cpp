#include "render/batch_plan.h"

#include <cctype>
#include <cstdio>
#include <map>
#include <set>

#include "platform/letter_case.h"
#include "render/done_call.h"
#include "render/fractint_words.h"
#include "render/written_names.h"

namespace render {

namespace {

struct Reading {
    const LineReader& readLines;
    BatchPlan plan;
    int unnamed = 0;  // lines that name no picture and no entry
    int linesRead = 0;
    // Each file is read from disk once, however often it is CALLed.
    std::map<std::string, std::optional<std::vector<std::string>>> files;
};

bool stopped(const Reading& reading) {
    return !reading.plan.lineByLine || !reading.plan.refusal.empty();
}

void refuseRun(Reading& reading, const std::string& reason) {
    if (reading.plan.refusal.empty())
        reading.plan.refusal = reason;
}

// A file's lines, counted against the bound of lines read in all.
std::optional<std::vector<std::string>> readCounted(Reading& reading, const std::string& name) {
    std::string key = platform::upperCase(name);
    auto kept = reading.files.find(key);
    if (kept == reading.files.end())
        kept = reading.files.emplace(key, reading.readLines(name)).first;
    if (kept->second) {
        reading.linesRead += static_cast<int>(kept->second->size());
        if (reading.linesRead > kMostLinesRead) {
            refuseRun(reading, "more than " + std::to_string(kMostLinesRead) +
                                   " lines to read (the batch files CALL each other too often)");
            return std::nullopt;
        }
    }
    return kept->second;
}

std::string trimmed(const std::string& text) {
    auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Takes the first word off `text`, upper-cased for comparing, and leaves the remainder in `rest`
// with its letter case kept. `text` and `rest` may be the same string, as in the IF branch: the
// word is copied before `rest` is assigned.
std::string firstWord(const std::string& text, std::string& rest) {
    auto words = text.find_first_of(" \t");
    std::string word = text.substr(0, words);
    rest = words == std::string::npos ? "" : trimmed(text.substr(words));
    return platform::upperCase(word);
}

// Only the first refusal counts: a later one finds lineByLine already false and leaves wholeReason
// as it is.
void refuse(Reading& reading, const std::string& reason) {
    if (reading.plan.lineByLine) {
        reading.plan.lineByLine = false;
        reading.plan.wholeReason = reason;
    }
}

// A name made of the characters a DOS file name takes, "_" for the others.
std::string dosBaseName(const std::string& text) {
    // "mandel.zoom" is cut to "mandel.z" and becomes "MANDEL_Z"; an empty text gives an empty
    // name, which the caller replaces with a numbered one.
    std::string name;
    for (char c : text.substr(0, 8))
        name += std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' ? c : '_';
    return platform::upperCase(name);
}

void readFractintLine(Reading& reading, const std::string& line, const std::string& words,
                      bool remark) {
    FractintWords read;
    std::vector<std::string> allWords = splitWords(words);
    readFractintWords(allWords, read);
    for (const auto& commandFile : read.commandFiles) {
        if (auto lines = readCounted(reading, commandFile)) {
            std::vector<std::string> more = commandFileWords(*lines);
            readFractintWords(more, read);
            allWords.insert(allWords.end(), more.begin(), more.end());
        }
    }
    std::string outside = writtenOutsideFolder(allWords);
    if (!remark && !outside.empty())
        return refuseRun(reading, "a line writes outside its folder: " + outside + ": " + line);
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
    std::string line = putParameters(rawLine, batchName, parameters, missing);
    if (line.size() > kLongestLine)
        return refuseRun(reading, "a line grows past " + std::to_string(kLongestLine) +
                                      " characters by its % parameters, in " + batchName);
    line = trimmed(line);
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
    if (command == "CALL" && depth >= kMostNestedCalls)
        return refuseRun(reading, "batch files CALL each other deeper than " +
                                      std::to_string(kMostNestedCalls) + " levels, in " +
                                      batchName);
    if (command == "CALL") {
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
    auto lines = readCounted(reading, name);
    if (stopped(reading))
        return;
    if (!lines)
        return refuse(reading, "no batch file " + name);
    for (const auto& line : *lines) {
        readLine(reading, line, batchName, parameters, depth);
        if (stopped(reading))
            return;
    }
}

}  // namespace

// Makes one pass and does not look again at what it put in, so a % inside a parameter's value
// stays as it is. With A as the only parameter, "x%1%%2%3" gives "xA%2" and sets `missing` for the
// %3. A % at the end of the line or before any other character is kept.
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
    Reading reading{readLines, {}, 0, 0, {}};
    readBatch(reading, batchName, parameters, 0);
    if (reading.plan.refusal.empty())
        refuseSharedPictures(reading);
    if (!reading.plan.lineByLine || !reading.plan.refusal.empty())
        reading.plan.pictures.clear();
    return reading.plan;
}

}  // namespace render
