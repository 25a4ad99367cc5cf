// The files a picture needs: those its line names (with its `@` command
// files), and those its entry's body in the PAR file names (filename=,
// map=, colors=@FILE, formulafile= ...), which the line does not show. A
// file an earlier line's picture makes (ckp375.par loads a0351.gif, which an
// earlier line saves) puts the line into a later wave (waves); a file no
// earlier line makes and the folder lacks fails its picture before anything
// runs.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "render/batch_plan.h"

namespace render {

struct PictureInputs {
    std::vector<std::string> files;  // every file named, as written
    std::string missing;             // a file no line makes and the folder lacks, or ""
    std::string lacking;             // a formula, map, IFS or L-system file found nowhere (or the
                                     // definition in it), what follows "needs ", or ""
    std::string madeLater;           // a file only later lines make, which the folder lacks, or ""
    std::string writesOutside;       // a word of the entry's body that saves outside, or ""
};

// The inputs of each picture of the plan (in its order), read from the
// collection folder; formula, map, IFS and L-system files are looked for in
// Fractint's folder too ("" when it is not known).
std::vector<PictureInputs> readPictureInputs(const std::filesystem::path& collection,
                                             const std::string& fractintFolder,
                                             const BatchPlan& plan);

// Puts the inputs into the plan: each picture's files, the input it misses
// (its job fails at once) and the file it lacks (Fractint renders without
// it, unless `strict` makes that a missing input too); then numbers the
// pictures' waves (numberWaves).
void takeInputs(const std::filesystem::path& collection, const std::string& fractintFolder,
                bool strict, BatchPlan& plan);

}  // namespace render
