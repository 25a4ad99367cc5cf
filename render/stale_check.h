// Pictures that no longer match their entries: each picture of a batch file
// that is in the collection, held against what its line and PAR entry ask
// now (type, view, params, maxiter, inside, outside). A picture without
// Fractint's blocks is unknown, never stale.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "render/batch_plan.h"

namespace render {

enum class Standing { current, stale, unknown };

struct PictureStanding {
    std::size_t line = 0;  // its place in the plan's pictures
    std::string picture;   // its name on the disk
    Standing standing = Standing::current;
    std::string why;  // what differs, or why it has no parameters
};

// Every picture of the plan that is in the collection, in the plan's order.
std::vector<PictureStanding> pictureStandings(const std::filesystem::path& collection,
                                              const BatchPlan& plan);

// fractint-render --check: lists the stale and unknown pictures; 1 when one
// is stale, 0 when none is, 2 for a folder or batch file that is not there.
int checkStalePictures(const std::string& folder, const std::string& batch,
                       const std::vector<std::string>& parameters);

}  // namespace render
