#include "render/options.h"

#include <charconv>

namespace render {

const char* const kUsage =
    "usage: fractint-render [OPTIONS] FOLDER BATCH [PARAMETER...]\n"
    "       fractint-render --show [--par] PICTURE...\n"
    "       fractint-render --check FOLDER BATCH [PARAMETER...]\n"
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
    "  --help, --version\n"
    "See fractint-render(1).\n";

namespace {

bool readNumber(const std::string& text, int least, int& number) {
    auto end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, number);
    return error == std::errc() && stop == end && number >= least;
}

}  // namespace

std::optional<Options> readOptions(const std::vector<std::string>& words, std::string& error) {
    Options options;
    std::vector<std::string> plain;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (!plain.empty() || word.empty() || word[0] != '-') {
            plain.push_back(word);
            continue;
        }
        if (word == "--help" || word == "-h") {
            options.help = true;
            return options;
        }
        if (word == "--version") {
            options.version = true;
            return options;
        }
        if (word == "--strict") {
            options.strict = true;
            continue;
        }
        bool* flag = word == "--show"         ? &options.show
                     : word == "--par"        ? &options.showAsPar
                     : word == "--check"      ? &options.checkOnly
                     : word == "--redo-stale" ? &options.redoStale
                                              : nullptr;
        if (flag) {
            *flag = true;
            continue;
        }
        if (word == "--no-picture-check") {
            options.pictureCheck = false;
            continue;
        }
        if (word == "--whole-gif" && i + 2 < words.size()) {
            options.wholeGif = {words[i + 1], words[i + 2]};
            return options;
        }
        if (word == "--verify-picture" && i + 2 < words.size()) {
            options.verify = {words[i + 1], words[i + 2]};
            return options;
        }
        if (word == "--") {
            plain.insert(plain.end(), words.begin() + static_cast<long>(i) + 1, words.end());
            break;
        }
        if (word == "--no-sandbox") {
            options.noSandbox = true;
            continue;
        }
        if (i + 1 == words.size()) {
            error = word + " needs a value";
            return std::nullopt;
        }
        const std::string& value = words[++i];
        bool good = true;
        if (word == "-f" || word == "--fractint")
            options.fractintFolder = value;
        else if (word == "--native")
            options.native = value;
        else if (word == "--renderer")
            options.renderer = value;
        else if (word == "-j" || word == "--jobs")
            good = readNumber(value, 1, options.jobs);
        else if (word == "--sshloginfile")
            options.sshLoginFile = value;
        else if (word == "--ssh")
            options.ssh = value;
        else if (word == "--per-job")
            good = readNumber(value, 1, options.perJob);
        else if (word == "--retries")
            good = readNumber(value, 1, options.retries);
        else if (word == "--timeout")
            good = readNumber(value, 1, options.timeout);
        else if (word == "--video")
            options.video = value;
        else if (word == "--rate")
            good = readNumber(value, 1, options.rate);
        else {
            error = "unknown option " + word;
            return std::nullopt;
        }
        if (!good) {
            error = word + " takes a whole number of at least 1, not " + value;
            return std::nullopt;
        }
    }
    if (options.showAsPar && !options.show) {
        error = "--par goes with --show";
        return std::nullopt;
    }
    if (options.show) {
        if (plain.empty()) {
            error = "--show needs a picture";
            return std::nullopt;
        }
        options.pictures = plain;
        return options;
    }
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
    options.parameters.assign(plain.begin() + 2, plain.end());
    return options;
}

}  // namespace render
