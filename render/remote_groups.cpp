/*
 * Packs pending jobs into groups for other machines and brings back what they made. pendingJobs
 * finds the jobs without a done result and the pending jobs whose pictures they load; formGroups
 * keeps such jobs together; stageGroups lays the groups out under remote/ and lists them in
 * remote.list. collectGroups moves the members' files into the job folders and deletes the
 * staging. The two halves are linked only through the disk: a member's folder name carries its job
 * number. Collect before staging again, since stageGroups begins by deleting the old groups.
 */
#include "render/remote_groups.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <numeric>

#include "platform/letter_case.h"

namespace fs = std::filesystem;

namespace render {

namespace {

constexpr int kGroupsPerSlot = 4;
constexpr int kMostPerGroup = 10;

// Pads only, so 7 becomes "0007" and 12345 keeps its five digits. collectGroups turns the name
// back into the number with atoi.
std::string fourDigits(int number) {
    char name[16];
    std::snprintf(name, sizeof name, "%04d", number);
    return name;
}

// A staged copy shares the job's files (a link where the disk allows).
void stageCopy(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::create_hard_link(from, to, error);
    if (error)
        fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

// The file of that name in any letter case in `folder`, or the name as it is.
std::string nameIn(const fs::path& folder, const std::string& name) {
    std::error_code error;
    // A folder that can't be read yields no entries here, so the name comes back unchanged.
    for (const auto& file : fs::directory_iterator(folder, error)) {
        if (platform::upperCase(file.path().filename().string()) == platform::upperCase(name))
            return file.path().filename().string();
    }
    return name;
}

// What a member brings back, besides its result: the marks, the screen,
// the picture and a rejected one, a whole batch's pictures/.
bool broughtBack(const std::string& name) {
    return name != "job" && name != "in" && name != "work" && name != "base.list" &&
           name != "takes" && name != "result" && name != "result.new";
}

}  // namespace

int picturesPerJob(int pending, int slots) {
    // Aims at four groups per slot and divides rounding up: 100 pending jobs on 3 slots make 12
    // groups and (100 + 11) / 12 = 9 pictures each. The clamp gives 1 when nothing is pending and
    // 10 for 880 jobs on 8 slots, where the division gives 28.
    int groups = std::max(1, slots) * kGroupsPerSlot;
    return std::clamp((pending + groups - 1) / groups, 1, kMostPerGroup);
}

// Units are filled into groups in order and never split. With jobs 1 to 4, where 3 loads what 1
// makes, and perJob 2, the units are {1, 3}, {2} and {4}, and the groups {1, 3} and {2, 4}. A unit
// larger than perJob gets a group to itself.
std::vector<std::vector<int>> formGroups(const std::vector<PendingJob>& pending, int perJob) {
    // Jobs tied by what they load make one unit (union-find over places).
    std::map<int, std::size_t> place;
    for (std::size_t i = 0; i < pending.size(); ++i)
        place[pending[i].number] = i;
    std::vector<std::size_t> unit(pending.size());
    std::iota(unit.begin(), unit.end(), 0);
    auto root = [&unit](std::size_t i) {
        while (unit[i] != i)
            i = unit[i] = unit[unit[i]];
        return i;
    };
    for (std::size_t i = 0; i < pending.size(); ++i) {
        for (int needed : pending[i].needs) {
            // Root is joined to root; relinking an entry in the middle would cut it off from the
            // jobs it was already tied to. A needed job that isn't pending has no place and ties
            // nothing.
            if (auto found = place.find(needed); found != place.end())
                unit[root(i)] = root(found->second);
        }
    }
    std::map<std::size_t, std::vector<int>> units;  // by the unit's first place
    std::map<std::size_t, std::size_t> firstOf;
    for (std::size_t i = 0; i < pending.size(); ++i) {
        // A unit's root can be any of its places, so the first place met is remembered as its key.
        // That keeps units in the order of their first job, and members in the order of `pending`.
        std::size_t first = firstOf.emplace(root(i), i).first->second;
        units[first].push_back(pending[i].number);
    }
    std::vector<std::vector<int>> groups;
    for (auto& [first, members] : units) {
        if (groups.empty() ||
            groups.back().size() + members.size() > static_cast<std::size_t>(perJob))
            groups.emplace_back();
        groups.back().insert(groups.back().end(), members.begin(), members.end());
    }
    return groups;
}

RemoteFolders::RemoteFolders(const JobStore& store)
    : groups(store.root() / "remote"),
      base(store.root() / "remote-base"),
      list(store.root() / "remote.list"),
      log(store.root() / "remote.joblog") {}

std::vector<PendingJob> pendingJobs(const JobStore& store, const std::vector<JobRecord>& table,
                                    const BatchPlan& plan) {
    std::vector<PendingJob> pending;
    std::map<std::string, int> madeBy;  // upper-cased picture: its pending job
    for (const auto& record : table) {
        bool listed =
            (record.state == RecordState::Job || record.state == RecordState::WholeBatch) &&
            fs::exists(store.jobFolder(record.number) / "job");
        // A job whose last attempt failed is not done, so it is pending again.
        if (!listed || store.result(record.number).done)
            continue;
        pending.push_back({record.number, {}});
        if (!record.picture.empty())
            madeBy[platform::upperCase(record.picture)] = record.number;
    }
    // Job number n is matched to the plan's picture n - 1, which only holds when the plan goes
    // line by line and is as long as the table. Otherwise the jobs are returned with no ties.
    if (!plan.lineByLine || plan.pictures.size() != table.size())
        return pending;
    for (auto& job : pending) {
        for (const auto& name : plan.pictures[static_cast<std::size_t>(job.number - 1)].files) {
            auto maker = madeBy.find(platform::upperCase(name));
            // A job that loads a file of its own picture's name does not need itself.
            if (maker != madeBy.end() && maker->second != job.number)
                job.needs.push_back(maker->second);
        }
    }
    return pending;
}

int stageGroups(const JobStore& store, const std::vector<JobRecord>& table,
                const std::vector<std::vector<int>>& groups,
                const std::vector<PendingJob>& pending) {
    RemoteFolders folders(store);
    // Results not yet collected are lost here.
    fs::remove_all(folders.groups);
    fs::remove_all(folders.base);
    fs::remove(folders.log);
    std::map<int, std::string> pictureOf;
    for (const auto& record : table)
        pictureOf[record.number] = record.picture;
    std::map<int, std::vector<int>> needs;
    for (const auto& job : pending)
        needs[job.number] = job.needs;

    std::ofstream list(folders.list.string() + ".new");
    for (std::size_t g = 0; g < groups.size(); ++g) {
        std::string groupName = fourDigits(static_cast<int>(g) + 1);
        fs::path group = folders.groups / groupName;
        fs::create_directories(group);
        std::ofstream order(group / "members");
        for (int number : groups[g]) {
            fs::path job = store.jobFolder(number);
            fs::path member = group / fourDigits(number);
            fs::create_directories(member / "in");
            stageCopy(job / "job", member / "job");
            // The inputs have to be in place before nameIn searches them below.
            for (const auto& file : fs::directory_iterator(job / "in"))
                stageCopy(file.path(), member / "in" / file.path().filename());
            // A picture made by an earlier member replaces the copy of the
            // old one: the lines run in the batch file's order, as in DOS.
            std::ofstream takes(member / "takes");
            for (int maker : needs[number]) {
                // Only a maker in the same group can hand its picture over. Each line gives the
                // maker's folder, its picture and the name to replace in in/. That name is looked
                // up in any letter case, because on a disk that tells case apart a different
                // spelling would leave the old copy beside the new one.
                if (std::find(groups[g].begin(), groups[g].end(), maker) != groups[g].end())
                    takes << fourDigits(maker) << '\t' << pictureOf[maker] << '\t'
                          << nameIn(member / "in", pictureOf[maker]) << '\n';
            }
            order << fourDigits(number) << '\n';
        }
        list << "remote/" << groupName << '\n';
    }
    // Closed first, so that all lines are written before the rename puts the list in place whole.
    list.close();
    fs::rename(folders.list.string() + ".new", folders.list);
    return static_cast<int>(groups.size());
}

void collectGroups(const JobStore& store) {
    RemoteFolders folders(store);
    std::error_code error;
    if (!fs::is_directory(folders.groups, error))
        return;
    for (const auto& group : fs::directory_iterator(folders.groups)) {
        if (!group.is_directory())
            continue;
        for (const auto& member : fs::directory_iterator(group.path())) {
            if (!member.is_directory())
                continue;
            int number = std::atoi(member.path().filename().c_str());
            fs::path job = store.jobFolder(number);
            bool ran =
                fs::exists(member.path() / "result") || fs::exists(member.path() / "started");
            // atoi gives 0 for a folder name that is no number. Members that never started are
            // passed over, and a job already done keeps its files.
            if (number < 1 || !fs::is_directory(job) || !ran || store.result(number).done)
                continue;
            // The old result goes first and the new one comes last. If collecting breaks off
            // between them, the job has no result and stays pending, instead of looking done
            // without its picture.
            fs::remove(job / "result");
            for (const auto& file : fs::directory_iterator(member.path())) {
                std::string name = file.path().filename().string();
                if (!broughtBack(name))
                    continue;
                // A rename can't replace a folder that has files in it, so the job's old one is
                // removed first.
                if (file.is_directory())
                    fs::remove_all(job / name);  // a whole batch's pictures/
                fs::rename(file.path(), job / name);
            }
            if (fs::exists(member.path() / "result"))
                fs::rename(member.path() / "result", job / "result");
        }
    }
    // Members passed over above go too; their jobs are staged afresh from the job folders. The job
    // log stays until the next staging.
    fs::remove_all(folders.groups);
    fs::remove_all(folders.base);
    fs::remove(folders.list);
}

}  // namespace render
