// What a batch file that the tools wrote promises: its Fractint lines, read
// line by line into one picture each, with the `korvane /D` line that
// follows each one; or, when a line is none the runner knows, the whole
// batch file as one job. Pure: files are read through the caller's reader.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace render {

// A picture a line loads that an earlier line of the batch file makes.
struct NeededPicture {
    int maker = 0;     // that line's number: 1, 2, ... in the plan's order
    std::string name;  // the file as the line or its entry names it
};

struct PictureLine {
    std::string line;                // the DOS command line, parameters put in
    std::string picture;             // its name in the collection, NAME.GIF
    std::string madeAs;              // the name Fractint gives it in an empty folder
    std::string entry;               // the entry of @FILE/ENTRY, or ""
    std::string video;               // the video mode's key (video=), or ""
    std::string parFile;             // the FILE of @FILE/ENTRY, or ""
    std::vector<std::string> files;  // every file the line names (and its command files)
    std::string doneName;            // the words after /D of the `korvane /D` line after it, or ""
    bool overwrite = false;          // overwrite=yes: an existing picture is redone
    bool remark = false;             // a `rem` line: never rendered
    bool namedByEntry = false;       // no savename=: the collection's name comes from the entry
    std::string missingInput;        // why it fails at once (job_inputs), or ""
    std::string lacking;             // a file it renders without (job_inputs), or ""
    int wave = 0;                    // runs after the waves before it (waves)
    std::vector<NeededPicture> needs;  // the pictures of other lines it loads (waves)
};

struct BatchPlan {
    bool lineByLine = true;             // false: the batch file runs whole as one job
    std::string wholeReason;            // why not line by line
    std::vector<PictureLine> pictures;  // in the batch file's order (CALLs followed)
    bool usesMissingParameter = false;  // a line needs %N that was not given
    std::string refusal;                // not "": nothing may run, for this reason
};

// The bounds of reading: batch files CALLed within each other, lines read
// in all (batch and command files, each time they are read), the length a
// line may grow to when its % parameters are put in.
constexpr int kMostNestedCalls = 8;
constexpr int kMostLinesRead = 100000;
constexpr std::size_t kLongestLine = 4096;

// The lines of a text file named by its DOS name (in the collection folder),
// or nothing when there is no such file.
using LineReader = std::function<std::optional<std::vector<std::string>>(const std::string&)>;

// Reads `batchName` and the batch files it CALLs with `parameters` as %1 ...
// A line that writes outside its folder, or reading past a bound, refuses
// the run.
BatchPlan planBatch(const std::string& batchName, const std::vector<std::string>& parameters,
                    const LineReader& readLines);

// The batch file's parameters put into a line: %0 to %9, %% as %. Sets
// `missing` when a %N beyond the parameters given was used.
std::string putParameters(const std::string& line, const std::string& batchName,
                          const std::vector<std::string>& parameters, bool& missing);

}  // namespace render
