// The run's own folder in the collection, .fractint-render/: the table of
// every picture the batch file promises, one folder per job (what the job
// needs, and later its result), GNU parallel's job list and job log. It
// outlives a killed run, so that the next run goes on where it stopped.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "render/batch_plan.h"

namespace render {

enum class RecordState { Job, Skipped, Remark, WholeBatch };

struct JobRecord {
    int number = 0;  // 1, 2, ... in the batch file's order
    RecordState state = RecordState::Job;
    std::string picture;  // NAME.GIF in the collection ("" for a whole batch)
    std::string entry;
    std::string parFile;
    std::string doneName;  // for `korvane /D`
    std::string video;     // the line's video mode: the size its picture must have
    std::string lacking;   // a file it renders without, from this run's plan (not kept)
    int wave = 0;          // the GNU parallel run it is in (waves)
};

struct JobResult {
    bool present = false;  // the job has ended at least once
    bool done = false;
    int level = 0;
    double seconds = 0;
    double ended = 0;  // seconds since 1970
    std::string message;
    bool resultless = false;  // it started and left no result: stopped, or still running
    std::string folder;       // the scratch folder it ran in
    std::string host;
};

class JobStore {
  public:
    explicit JobStore(const std::filesystem::path& collection);

    const std::filesystem::path& collection() const { return collection_; }
    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path jobFolder(int number) const;
    // GNU parallel's job list and job log of one wave (waves): those of
    // wave 0 are jobs.list and joblog, those of wave N jobs.list.N and
    // joblog.N. This store's wave is 0; ofWave gives the store of another.
    std::filesystem::path jobList() const { return listOf(wave_); }
    std::filesystem::path jobLog() const { return logOf(wave_); }
    JobStore ofWave(int wave) const;

    // The table of an earlier run of the same batch file and parameters, if
    // there is one; otherwise nothing is kept and the table is empty.
    bool resume(const std::string& signature, std::vector<JobRecord>& table);

    // The table as it is, whatever run made it, without changing anything
    // (--status); false when there is none.
    bool readTable(std::vector<JobRecord>& table, std::string* signature = nullptr) const;

    // A new run: the job folders (the line, the files it needs copied in),
    // the job list and the table. The collection's existing pictures are
    // skipped unless the line overwrites them.
    std::vector<JobRecord> prepare(const std::string& signature, const BatchPlan& plan,
                                   const std::string& batchLine);

    // Whether the record's picture is in the collection as a whole GIF of
    // the size its video mode gives (isWholeGif).
    bool pictureWhole(const JobRecord& record) const;

    // Checks the table against the collection before a run: a job done whose
    // picture is gone or not whole, and a picture skipped that is no longer
    // whole, are rendered again (a job folder made from the plan's line, the
    // job listed again).
    // Writes the table when it changed, and answers the numbers of the jobs
    // whose folders it made anew.
    std::vector<int> renderAgainWhatIsMissing(const std::string& signature, const BatchPlan& plan,
                                              std::vector<JobRecord>& table);

    // Removes the scratch folders that a killed job left behind.
    void removeScratch(const std::vector<JobRecord>& table) const;

    // Moves the finished pictures that are still in their job folders (a run
    // killed between the two steps, or pictures from other machines) into
    // the collection.
    void collectFinished(const std::vector<JobRecord>& table) const;

    JobResult result(int number) const;

    // The pictures of other lines the job loads (its line's `needs`, kept
    // in its folder by prepare).
    std::vector<NeededPicture> needs(int number) const;
    // A job whose needed picture was not made: its result says why, and a
    // mark tells the job script to end at once; cleared once it may run.
    void failUnmet(int number, const std::string& reason) const;
    void clearUnmet(int number) const;

    // The collection's files a new run kept out of its jobs, with why
    // ("LEAK.MAP: a link that leads out of the folder").
    const std::vector<std::string>& keptOut() const { return keptOut_; }

    // Whether `korvane /D` has recorded a job, and marking it so.
    bool recorded(int number) const;
    void markRecorded(int number) const;

  private:
    std::vector<std::filesystem::path> sharedInputs();
    void makeJobFolder(const JobRecord& record, const PictureLine& picture,
                       const std::vector<std::filesystem::path>& shared);
    std::filesystem::path listOf(int wave) const;
    std::filesystem::path logOf(int wave) const;
    void listJob(const JobRecord& record) const;
    void forgetJob(const JobRecord& record) const;
    void failAtOnce(int number, const std::string& reason) const;
    void writeTable(const std::string& signature, const std::vector<JobRecord>& table) const;

    // Whether `file` may go into a job; notes it in keptOut_ when not.
    bool admitted(const std::filesystem::path& file, bool wholeBatch);

    std::filesystem::path collection_;
    std::filesystem::path root_;
    std::vector<std::string> keptOut_;
    int wave_ = 0;
};

// What makes a run the same run again: the batch file's lines as read.
std::string planSignature(const BatchPlan& plan, const std::string& batchLine);

}  // namespace render
