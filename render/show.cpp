/*
 * Reads the Fractint parameters out of a GIF and writes them as text in three shapes: a labelled
 * listing, a CR LF PAR entry and a one-line summary. All three start from readPictureParameters,
 * which gives either the parameters or a problem text, so callers test which one they got before
 * they dereference. The small formatters are shared between the shapes, so a change to one shows
 * in more than one place. showPictures drives the first two shapes over a list of files, sends
 * failures to stderr and goes on with the next picture.
 */
#include "render/show.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <span>

namespace fs = std::filesystem;

namespace render {

namespace {

constexpr std::size_t kNiceLineLength = 72;  // as Fractint's own PAR writer keeps them
constexpr int kFormulaTypes[] = {72, 73};
constexpr int kLsystemType = 107;
constexpr int kIfsTypes[] = {26, 27};

bool oneOf(int index, std::span<const int> indexes) {
    for (int each : indexes) {
        if (each == index)
            return true;
    }
    return false;
}

// The key that names a type's formula, L-system or IFS entry, or "".
std::string nameKey(const platform::FractintParameters& p) {
    if (oneOf(p.typeIndex, kFormulaTypes))
        return "formulaname";
    if (p.typeIndex == kLsystemType)
        return "lname";
    if (oneOf(p.typeIndex, kIfsTypes))
        return "ifs";
    return "";
}

std::string joined(const std::vector<std::string>& parts, const char* between) {
    std::string text;
    for (const auto& part : parts)
        text += (text.empty() ? "" : between) + part;
    return text;
}

// The release counts in hundredths: 2004 becomes "20.04" and 1960 becomes "19.60".
std::string releaseText(int release) {
    char text[16];
    std::snprintf(text, sizeof text, "%d.%02d", release / 100, release % 100);
    return text;
}

// An entry name Fractint reads as one: the picture's name without its
// extension, characters outside letters, digits, "_" and "-" made "_".
std::string entryNameOf(const std::string& pictureName) {
    // Only the last extension goes: "a.b.gif" has the stem "a.b", whose dot then becomes "_" and
    // gives "a_b".
    std::string base = fs::path(pictureName).stem().string();
    std::string name;
    // isalnum is defined only for unsigned char values and EOF, so a negative char must be cast
    // first.
    for (char c : base)
        name += std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' ? c : '_';
    return name.empty() ? "picture" : name;
}

// A word too long for a line, carried on over the next lines by a "\" at
// each line's end (Fractint joins the next line to it, its blanks skipped);
// a "<N>" of colors= stays whole on its line.
std::string continuedLines(std::string word) {
    std::string lines;
    while (word.size() > kNiceLineLength) {
        std::size_t cut = kNiceLineLength;
        // The cut moves back to a "<" whose ">" does not fit on this line. With "<" at 70 and ">"
        // at 73 the line ends after 70 characters; with ">" at 71 the cut stays at 72. A missing
        // ">" counts as beyond the cut, since npos is the largest value.
        auto opened = word.rfind('<', cut - 1);
        if (opened != std::string::npos && word.find('>', opened) >= cut)
            cut = opened;
        lines += "  " + word.substr(0, cut) + "\\\r\n";
        word.erase(0, cut);
    }
    return lines + "  " + word + "\r\n";
}

// The corners of a deep view, rounded where its centre is.
std::string deepCornersText(const platform::FractintDeepView& view) {
    std::vector<std::string> values;
    for (std::size_t i = 0; i < (view.rotatedOrSkewed() ? 6 : 4); ++i)
        values.push_back(platform::deepNumberText(view, view.corners[i]));
    return joined(values, "/");
}

// center-mag= of the picture: its big numbers' when it has them.
std::string viewText(const platform::FractintParameters& p) {
    return p.deepView ? platform::deepCenterMagText(*p.deepView) : centerMagText(p.corners);
}

}  // namespace

platform::FractintParametersReading readPictureParameters(const fs::path& picture) {
    std::ifstream file(picture, std::ios::binary);
    if (!file)
        return {std::nullopt, "cannot be read", false};
    // The reader pulls its bytes through this callback; gcount gives a short count at the end of
    // the file and 0 after it.
    return platform::readFractintParameters([&](unsigned char* into, std::size_t most) {
        file.read(reinterpret_cast<char*>(into), static_cast<std::streamsize>(most));
        return static_cast<std::size_t>(file.gcount());
    });
}

std::string exactNumber(double value) {
    std::array<char, 32> text{};
    // Without a precision, to_chars gives the shortest digits that read back to the same double,
    // whatever the locale: 0.1 stays "0.1". The shortest form of a double fits in 32 characters,
    // so "0" is only a fallback.
    auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() ? std::string(text.data(), end) : "0";
}

std::string cornersText(const platform::FractintCorners& c) {
    std::vector<std::string> values{exactNumber(c.xmin), exactNumber(c.xmax), exactNumber(c.ymin),
                                    exactNumber(c.ymax)};
    // An upright view has four values; the third corner is added as a pair, in the fifth and sixth
    // place.
    if (c.rotatedOrSkewed()) {
        values.push_back(exactNumber(c.x3rd));
        values.push_back(exactNumber(c.y3rd));
    }
    return joined(values, "/");
}

// The centre is written exactly, while magnification and xMagFactor are rounded to seven
// significant digits, rotation and skew to four. The fields are told apart by position, so
// xMagFactor is written even when it is 1, and rotation and skew come together or not at all.
std::string centerMagText(const platform::FractintCorners& corners) {
    platform::FractintCenterMag view = platform::centerMagOf(corners);
    std::vector<std::string> values{exactNumber(view.xCenter), exactNumber(view.yCenter)};
    char mag[32];
    std::snprintf(mag, sizeof mag, "%.7g", view.magnification);
    values.push_back(mag);
    char number[32];
    std::snprintf(number, sizeof number, "%.7g", view.xMagFactor);
    values.push_back(number);
    if (corners.rotatedOrSkewed()) {
        std::snprintf(number, sizeof number, "%.4g", view.rotation);
        values.push_back(number);
        std::snprintf(number, sizeof number, "%.4g", view.skew);
        values.push_back(number);
    }
    return joined(values, "/");
}

// Zeros are dropped from the end only, since a value's place gives it its meaning: 0.5, 0, 3, 0, 0
// becomes "0.5/0/3", and all zeros become "0".
std::string paramsText(const platform::FractintParameters& p) {
    std::size_t used = p.params.size();
    while (used > 1 && p.params[used - 1] == 0)
        --used;
    std::vector<std::string> values;
    for (std::size_t i = 0; i < used; ++i)
        values.push_back(exactNumber(p.params[i]));
    return joined(values, "/");
}

// 1234567 hundredths become "3:25:45.67". Hours are neither padded nor wrapped at 24, and a
// negative time shows as "0:00:00.00".
std::string calcTimeText(long hundredths) {
    if (hundredths < 0)
        hundredths = 0;
    char text[48];
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld.%02ld", hundredths / 360000,
                  hundredths / 6000 % 60, hundredths / 100 % 60, hundredths % 100);
    return text;
}

std::string shownParameters(const std::string& name, const platform::FractintParameters& p) {
    std::string text = name + "\n";
    auto line = [&](const char* label, const std::string& value) {
        char start[24];
        // Labels are padded to 12 columns so that the values line up.
        std::snprintf(start, sizeof start, "  %-12s", label);
        text += start + value + "\n";
    };
    line("type",
         p.typeName.empty() ? "unknown (index " + std::to_string(p.typeIndex) + ")" : p.typeName);
    std::string key = nameKey(p);
    // A type that takes a name gets this line even when the name is empty, while parEntry then
    // leaves the key out.
    if (!key.empty())
        line(key.c_str(), p.formulaName);
    line("corners", p.deepView ? deepCornersText(*p.deepView) : cornersText(p.corners));
    line("center-mag", viewText(p));
    line("params", paramsText(p));
    if (!p.functions.empty())
        line("function", joined(p.functions, "/"));
    line("maxiter", std::to_string(p.iterations));
    line("inside", platform::insideText(p.inside));
    line("outside", platform::outsideText(p.outside));
    if (p.bailout > 0)
        line("bailout", std::to_string(p.bailout));
    line("calc time", calcTimeText(p.calcTimeHundredths));
    // complete() is asked first, so the resumable flag matters only for an unfinished picture.
    line("complete", p.complete()  ? "yes"
                     : p.resumable ? "no, resumable"
                                   : "no (status " + std::to_string(p.calcStatus) + ")");
    line("size", std::to_string(p.width) + " x " + std::to_string(p.height) + ", " +
                     std::to_string(p.palette.size()) + " colours");
    if (p.release > 0)
        line("release", releaseText(p.release));
    // With a deep view the values above came from it; with the flag alone they came from the
    // double corners, and the reason is given. A picture with neither gets no precision line.
    if (p.deepView)
        line("precision", "arbitrary (the view above from Fractint's big numbers)");
    else if (p.arbitraryPrecision)
        line("precision",
             "arbitrary (the view above holds only a double's digits: " + p.deepViewProblem + ")");
    return text;
}

// Collects the key=value words first and wraps them into lines afterwards. typeName goes into
// type= untested, so the caller must rule out an empty one, as showPictures does.
std::string parEntry(const std::string& pictureName, const platform::FractintParameters& p) {
    std::vector<std::string> words;
    if (p.release > 0)
        words.push_back("reset=" + std::to_string(p.release));
    words.push_back("type=" + p.typeName);
    std::string key = nameKey(p);
    if (!key.empty() && !p.formulaName.empty())
        words.push_back(key + "=" + p.formulaName);
    if (p.floatingPoint)
        words.push_back("float=y");
    // A deep view as Fractint's own PAR writer gives it: its centre's every
    // digit, which Fractint reads whole when the magnification is deep.
    words.push_back(p.deepView ? "center-mag=" + platform::deepCenterMagText(*p.deepView)
                               : "corners=" + cornersText(p.corners));
    words.push_back("params=" + paramsText(p));
    if (!p.functions.empty())
        words.push_back("function=" + joined(p.functions, "/"));
    words.push_back("maxiter=" + std::to_string(p.iterations));
    words.push_back("inside=" + platform::insideText(p.inside));
    words.push_back("outside=" + platform::outsideText(p.outside));
    if (p.bailout > 0)
        words.push_back("bailout=" + std::to_string(p.bailout));

    std::string entry =
        entryNameOf(pictureName) + " { ; from " + fs::path(pictureName).filename().string();
    // This remark shows the release as "20.04", while reset= above takes the plain number, 2004.
    if (p.release > 0)
        entry += ", saved by Fractint " + releaseText(p.release);
    entry += "\r\n";
    std::string line;
    for (const auto& word : words) {
        // The 1 is the blank between words; the two blanks of indentation are not counted. A line
        // of 60 characters still takes a word of 11 (60 + 1 + 11 = 72), but a word of 12 starts
        // the next line.
        if (!line.empty() && line.size() + 1 + word.size() > kNiceLineLength) {
            entry += "  " + line + "\r\n";
            line.clear();
        }
        // A word this long has already forced any pending line out above, so writing it straight
        // into the entry keeps the words in order.
        if (word.size() > kNiceLineLength)
            entry += continuedLines(word);
        else
            line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty())
        entry += "  " + line + "\r\n";
    // The colours come after the last pending line is written and start a line of their own,
    // however short they are.
    if (!p.palette.empty())
        entry += continuedLines("colors=" + platform::compactColours(p.palette));
    entry += "  }\r\n";
    return entry;
}

// A failure is answered as text in the same place as the summary, so the caller cannot tell the
// two apart except by the wording.
std::string pictureSummary(const fs::path& picture) {
    auto reading = readPictureParameters(picture);
    if (!reading.parameters)
        return "no Fractint parameters (" + reading.problem + ")";
    const auto& p = *reading.parameters;
    std::string type = p.typeName.empty() ? "type " + std::to_string(p.typeIndex) : p.typeName;
    if (!p.formulaName.empty())
        type += " " + p.formulaName;
    return type + ", center-mag " + viewText(p) + ", maxiter " + std::to_string(p.iterations) +
           ", calculated in " + calcTimeText(p.calcTimeHundredths) +
           (p.complete() ? "" : " (not complete)");
}

int showPictures(const std::vector<std::string>& pictures, bool asParEntries) {
    int status = 0;
    bool first = true;
    for (const auto& picture : pictures) {
        auto reading = readPictureParameters(picture);
        if (!reading.parameters) {
            std::cerr << "fractint-render: " << picture << ": no Fractint parameters ("
                      << reading.problem << ")\n";
            status = 1;
            continue;
        }
        // Only a PAR entry needs the type's name; the plain listing shows such a picture as
        // "unknown (index N)".
        if (asParEntries && reading.parameters->typeName.empty()) {
            std::cerr << "fractint-render: " << picture
                      << ": a type Fractint 20.04 does not have (index "
                      << reading.parameters->typeIndex << ")\n";
            status = 1;
            continue;
        }
        if (asParEntries)
            std::cout << (first ? "" : "\r\n") << parEntry(picture, *reading.parameters);
        else
            std::cout << (first ? "" : "\n") << shownParameters(picture, *reading.parameters);
        // Cleared only after output, so skipped pictures leave no blank line before the first one
        // shown.
        first = false;
    }
    return status;
}

}  // namespace render
