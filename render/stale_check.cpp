/*
 * Compares the parameters stored in each picture with the settings its batch line asks for now,
 * and reports those that differ. checkStalePictures makes sure that the folder and batch file
 * exist and that the batch can be planned line by line, then prints what pictureStandings found. A
 * standing names its line by an index into the plan's pictures, so it must be read with the same
 * plan that made it.
 */
#include "render/stale_check.h"

#include <iostream>

#include "platform/host_paths.h"
#include "render/asked_settings.h"
#include "render/made_picture.h"
#include "render/picture_check.h"
#include "render/show.h"

namespace fs = std::filesystem;

namespace render {

namespace {

std::string entryOf(const PictureLine& line) {
    return line.entry.empty() ? "" : " (" + line.parFile + "/" + line.entry + ")";
}

}  // namespace

std::vector<PictureStanding> pictureStandings(const fs::path& collection, const BatchPlan& plan) {
    std::vector<PictureStanding> standings;
    LineReader readLines = folderLineReader(collection);
    for (std::size_t i = 0; i < plan.pictures.size(); ++i) {
        const PictureLine& line = plan.pictures[i];
        auto file = platform::regularFileIn(collection.string() + "/", line.picture);
        // Remarks and pictures not in the collection get no standing, so the answer can be shorter
        // than the plan; that is why each standing keeps i.
        if (line.remark || !file)
            continue;
        PictureStanding standing{i, fs::path(*file).filename().string(), Standing::current, ""};
        auto reading = readPictureParameters(*file);
        if (!reading.parameters) {
            standing.standing = Standing::unknown;
            standing.why = "no Fractint parameters (" + reading.problem + ")";
        } else {
            auto differences =
                staleDifferences(*reading.parameters, askedSettings(line.line, readLines));
            for (const auto& difference : differences)
                standing.why += (standing.why.empty() ? "" : "; ") + difference;
            if (!differences.empty())
                standing.standing = Standing::stale;
        }
        standings.push_back(standing);
    }
    return standings;
}

int checkStalePictures(const std::string& folder, const std::string& batch,
                       const std::vector<std::string>& parameters) {
    // A name without a dot gets the extension: "demo" becomes "demo.BAT", while "demo.bat" stays
    // as it is.
    std::string batchName = batch.find('.') == std::string::npos ? batch + ".BAT" : batch;
    if (!fs::is_directory(folder) || !platform::regularFileIn(folder + "/", batchName)) {
        std::cerr << "fractint-render: no " << batchName << " in " << folder << "\n";
        return 2;
    }
    BatchPlan plan = planBatch(batchName, parameters, folderLineReader(folder));
    if (!plan.lineByLine) {
        std::cerr << "fractint-render: " << batchName << " runs whole (" << plan.wholeReason
                  << "): its pictures' lines cannot be told\n";
        return 2;
    }
    int status = 0;
    for (const auto& standing : pictureStandings(folder, plan)) {
        if (standing.standing == Standing::current)
            continue;
        bool stale = standing.standing == Standing::stale;
        std::cout << (stale ? "stale: " : "unknown: ") << standing.picture
                  << entryOf(plan.pictures[standing.line]) << ": " << standing.why << "\n";
        // An unknown picture is listed but does not raise the status, as nothing shows that it
        // differs.
        if (stale)
            status = 1;
    }
    return status;
}

}  // namespace render
