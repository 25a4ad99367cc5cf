#include "render/waves.h"

#include <algorithm>
#include <map>

#include "platform/letter_case.h"
#include "render/fractint_words.h"
#include "render/job_copies.h"

namespace fs = std::filesystem;

namespace render {

namespace {

// Whether the picture of the line that makes it is there to be copied: a
// whole picture in the collection, which this line made (or which was
// there already, when the line was skipped).
bool made(const JobStore& store, const JobRecord& maker) {
    if (maker.state == RecordState::Job && !store.result(maker.number).done)
        return false;
    return store.pictureWhole(maker);
}

// Puts a copy of the picture into the job's in/ under `name`, in place of
// any file of that name in another letter case (an older copy the job was
// made with).
void copyNeeded(const fs::path& picture, const fs::path& in, const std::string& name) {
    const std::string upper = platform::upperCase(name);
    for (const auto& file : fs::directory_iterator(in)) {
        if (platform::equalsUpperCased(upper, file.path().filename().string()))
            fs::remove(file.path());
    }
    fs::copy_file(picture, in / name, fs::copy_options::overwrite_existing);
}

}  // namespace

void numberWaves(BatchPlan& plan) {
    std::map<std::string, int> lastMaker;  // upper-cased picture name: the latest line so far
    for (std::size_t i = 0; i < plan.pictures.size(); ++i) {
        PictureLine& picture = plan.pictures[i];
        picture.wave = 0;
        picture.needs.clear();
        if (picture.remark)
            continue;
        for (const auto& file : picture.files) {
            const std::string upper = platform::upperCase(file);
            if (withoutFolder(file) != file)
                continue;  // a file in a folder of its own, which no line's picture is
            auto maker = lastMaker.find(upper);
            if (maker == lastMaker.end())
                continue;
            bool known =
                std::any_of(picture.needs.begin(), picture.needs.end(),
                            [&](const NeededPicture& need) { return need.maker == maker->second; });
            if (known)
                continue;
            picture.needs.push_back({maker->second, file});
            picture.wave = std::max(
                picture.wave, plan.pictures[static_cast<std::size_t>(maker->second - 1)].wave + 1);
        }
        lastMaker[picture.picture] = static_cast<int>(i) + 1;
    }
}

int waveCount(const std::vector<JobRecord>& table) {
    int waves = 1;
    for (const auto& record : table)
        waves = std::max(waves, record.wave + 1);
    return waves;
}

void readyWave(const JobStore& store, const std::vector<JobRecord>& table, int wave,
               bool unixPort) {
    for (const auto& record : table) {
        // Jobs failed before the run (a missing input) are no jobs of parallel's.
        if (record.wave != wave || record.state != RecordState::Job ||
            !fs::exists(store.jobFolder(record.number) / "job") || store.result(record.number).done)
            continue;
        std::string unmet;  // why it cannot run
        for (const auto& need : store.needs(record.number)) {
            if (need.maker < 1 || static_cast<std::size_t>(need.maker) > table.size())
                continue;
            const JobRecord& maker = table[static_cast<std::size_t>(need.maker - 1)];
            const fs::path picture = store.collection() / maker.picture;
            if (!made(store, maker)) {
                unmet = "needs " + maker.picture + ", which its line did not make";
            } else if (std::string why = keptOutOfJobs(store.collection(), picture, false);
                       !why.empty()) {
                unmet = "needs " + maker.picture + ": " + why;  // as any other copy
            } else {
                copyNeeded(picture, store.jobFolder(record.number) / "in",
                           unixPort ? platform::lowerCase(need.name) : need.name);
                continue;
            }
            break;
        }
        if (unmet.empty())
            store.clearUnmet(record.number);
        else
            store.failUnmet(record.number, unmet);
    }
}

}  // namespace render
