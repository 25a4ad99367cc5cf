/*
 * Turns the program's words into an Options value, or into nullopt with a message in `error`. One
 * pass splits each option into a long name and an optional value, then tries it as a flag and
 * after that as an option with a value, while operands collect in `plain`. Checks that involve
 * several options wait until the pass is over, so the options may come in any order. They also
 * pick the mode: showing pictures, reporting status, or working on a folder and batch.
 */
#include "render/options.h"

#include <charconv>

namespace render {

// Only text: the parser does not read it. A new option also needs a place in flagOf, or in both
// takesValue and setValue.
const char* const kUsage =
    "usage: fractint-render [OPTIONS] FOLDER BATCH [PARAMETER...]\n"
    "       fractint-render --show [--par] PICTURE...\n"
    "       fractint-render --check FOLDER BATCH [PARAMETER...]\n"
    "       fractint-render --status FOLDER\n"
    "Renders every picture that BATCH (a batch file of korvane, tessarom or quindola\n"
    "in FOLDER) promises, each in its own DOSBox, as many at a time as there are cores.\n"
    "  -f, --fractint DIR     the folder of FRACTINT.EXE (default: $FRACTINT_DIR)\n"
    "  --native COMMAND       run COMMAND with Fractint's words instead of DOSBox\n"
    "  --no-sandbox           run the jobs without bubblewrap's sandbox (trusted folders)\n"
    "  --renderer KIND        what COMMAND is: xfractint (Fractint's Unix port) or other\n"
    "  -j, --jobs N           jobs at a time on this machine (default: one per core)\n"
    "  --sshloginfile FILE    other machines, in GNU parallel's format\n"
    "  --ssh COMMAND          the ssh command for them (default: ssh)\n"
    "  --per-job N            pictures sent to another machine in one job\n"
    "  --retries N            try a failed job N times in all\n"
    "  --timeout SECONDS      stop a job that takes longer\n"
    "  --strict               fail a picture whose formula, map, IFS or L-system file\n"
    "                         is neither in FOLDER nor in Fractint's folder\n"
    "  --video FILE           join the pictures into an MP4 video, in the batch's order\n"
    "  --rate N               the video's frames a second (default 25)\n"
    "  --redo-stale           render again the pictures whose entries changed\n"
    "  --show [--par]         show the pictures' parameters (as PAR entries)\n"
    "  --check                list the pictures whose entries changed\n"
    "  --no-picture-check     move pictures in without reading their Fractint blocks\n"
    "  -q, --quiet            no progress, only the summary\n"
    "  --status FOLDER        the counts and the estimate of the run in FOLDER\n"
    "  --help, --version\n"
    "An option's value follows it (--jobs 2, -j 2) or joins it (--jobs=2, -j2);\n"
    "-- ends the options.\n"
    "See fractint-render(1).\n";

namespace {

bool readNumber(const std::string& text, int least, int& number) {
    // The whole text must be the number: "12x" stops early, while "", "+3", " 3" and a value too
    // large for int give an error. A number below `least` is still stored before false is
    // returned, so the caller must drop the options on failure.
    auto end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, number);
    return error == std::errc() && stop == end && number >= least;
}

// The options that take a value, by their long names; the short ones are
// "-f" and "-j".
bool takesValue(const std::string& name) {
    // Keep this list in step with setValue: a name found only here would be accepted and its value
    // silently dropped.
    for (const char* known :
         {"--fractint", "--native", "--renderer", "--jobs", "--sshloginfile", "--ssh", "--per-job",
          "--retries", "--timeout", "--video", "--rate", "--status"}) {
        if (name == known)
            return true;
    }
    return false;
}

std::string longName(const std::string& name) {
    // Names without a long form here pass through unchanged, -h among them, which flagOf knows
    // itself.
    if (name == "-f")
        return "--fractint";
    if (name == "-j")
        return "--jobs";
    if (name == "-q")
        return "--quiet";
    return name;
}

// Sets the option `name` (a long name) to `value`; false with `error` set
// when the value is not one it takes.
bool setValue(Options& options, const std::string& name, const std::string& value,
              std::string& error) {
    // Text values are taken as they are, so only the numeric options can turn this false. `-j0`
    // reports "--jobs takes a whole number of at least 1, not 0", with the long name.
    bool good = true;
    if (name == "--fractint")
        options.fractintFolder = value;
    else if (name == "--native")
        options.native = value;
    else if (name == "--renderer")
        options.renderer = value;
    else if (name == "--jobs")
        good = readNumber(value, 1, options.jobs);
    else if (name == "--sshloginfile")
        options.sshLoginFile = value;
    else if (name == "--ssh")
        options.ssh = value;
    else if (name == "--per-job")
        good = readNumber(value, 1, options.perJob);
    else if (name == "--retries")
        good = readNumber(value, 1, options.retries);
    else if (name == "--timeout")
        good = readNumber(value, 1, options.timeout);
    else if (name == "--video")
        options.video = value;
    else if (name == "--rate")
        good = readNumber(value, 1, options.rate);
    else if (name == "--status")
        options.statusFolder = value;
    if (!good)
        error = name + " takes a whole number of at least 1, not " + value;
    return good;
}

// The options without a value; nullptr for another name.
bool* flagOf(Options& options, const std::string& name) {
    // The pointer leads into the caller's `options`, and the caller only ever sets the flag to
    // true through it.
    return name == "--show"                   ? &options.show
           : name == "--par"                  ? &options.showAsPar
           : name == "--check"                ? &options.checkOnly
           : name == "--redo-stale"           ? &options.redoStale
           : name == "--strict"               ? &options.strict
           : name == "--no-sandbox"           ? &options.noSandbox
           : name == "--quiet"                ? &options.quiet
           : name == "--help" || name == "-h" ? &options.help
           : name == "--version"              ? &options.version
                                              : nullptr;
}

}  // namespace

// The options come before the operands, in GNU's forms: "--jobs 2",
// "--jobs=2", "-j 2", "-j2"; "--" ends them. The first operand ends them too:
// what follows the batch file's name is its parameters.
std::optional<Options> readOptions(const std::vector<std::string>& words, std::string& error) {
    Options options;
    std::vector<std::string> plain;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // Once one operand is in, every later word is an operand too: in `-j 2 pics run.bat -q`
        // the -q becomes a parameter of the batch. A lone "-" also counts as an operand.
        if (!plain.empty() || word.size() < 2 || word[0] != '-') {
            plain.push_back(word);
            continue;
        }
        if (word == "--") {
            // The rest is copied unexamined, so words with leading dashes can be operands.
            plain.insert(plain.end(), words.begin() + static_cast<long>(i) + 1, words.end());
            break;
        }
        // The jobs' own calls to this program.
        if (word == "--whole-gif" && i + 2 < words.size()) {
            options.wholeGif = {words[i + 1], words[i + 2]};
            return options;
        }
        // Like the call above, this takes the next two words even if they begin with a dash, and
        // reads nothing after them. With fewer than two left, the word falls through and ends as
        // an unknown option.
        if (word == "--verify-picture" && i + 2 < words.size()) {
            options.verify = {words[i + 1], words[i + 2]};
            return options;
        }
        std::string name = word;
        // Kept optional so that `--video=`, an empty value, differs from `--video`, whose value is
        // the next word.
        std::optional<std::string> value;
        if (word.starts_with("--")) {
            // Splits at the first "=", so `--ssh=ssh -o A=b` keeps "ssh -o A=b" whole as its
            // value.
            if (auto equals = word.find('='); equals != std::string::npos) {
                name = word.substr(0, equals);
                value = word.substr(equals + 1);
            }
        } else if (word.size() > 2 && (word[1] == 'f' || word[1] == 'j')) {
            name = word.substr(0, 2);
            value = word.substr(2);
        }
        name = longName(name);
        if (bool* flag = flagOf(options, name)) {
            if (value) {
                error = name + " takes no value";
                return std::nullopt;
            }
            *flag = true;
            // Returns at once, so words after --help or --version are not checked, though a bad
            // option before them still fails.
            if (options.help || options.version)
                return options;
            continue;
        }
        // This one switches a setting off, so it cannot go through flagOf, whose flags are
        // switched on.
        if (name == "--no-picture-check") {
            options.pictureCheck = false;
            continue;
        }
        // Tested before a value is fetched, so an unknown option is reported as typed and does not
        // swallow the next word.
        if (!takesValue(name)) {
            error = "unknown option " + word;
            return std::nullopt;
        }
        if (!value) {
            if (i + 1 == words.size()) {
                error = name + " needs a value";
                return std::nullopt;
            }
            // Stepping i past the value keeps the loop from reading it as an option. The word is
            // taken whatever it looks like: `--video -q` names a video "-q".
            value = words[++i];
        }
        // An option given twice keeps its last value.
        if (!setValue(options, name, *value, error))
            return std::nullopt;
    }
    if (options.showAsPar && !options.show) {
        error = "--par goes with --show";
        return std::nullopt;
    }
    // Showing comes first: with --show, neither a status folder nor the renderer's name is looked
    // at below.
    if (options.show) {
        if (plain.empty()) {
            error = "--show needs a picture";
            return std::nullopt;
        }
        options.pictures = plain;
        return options;
    }
    // The folder came as the option's own value, so any operand is one too many.
    if (!options.statusFolder.empty()) {
        if (!plain.empty()) {
            error = "--status takes a FOLDER alone";
            return std::nullopt;
        }
        return options;
    }
    // Empty stands for no choice made and passes.
    if (!options.renderer.empty() && options.renderer != "xfractint" &&
        options.renderer != "other") {
        error = "--renderer takes xfractint or other, not " + options.renderer;
        return std::nullopt;
    }
    if (plain.size() < 2) {
        error = "a FOLDER and a BATCH file are needed";
        return std::nullopt;
    }
    options.folder = plain[0];
    options.batch = plain[1];
    // With just two operands the range is empty, and so is the parameter list.
    options.parameters.assign(plain.begin() + 2, plain.end());
    return options;
}

}  // namespace render
