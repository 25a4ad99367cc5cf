/*
 * Keeps the state of a run on disk as small text files and empty marker files, so that a question
 * about a job is answered by reading its folder again. A fresh run goes through prepare, which
 * numbers the plan's pictures, fills the job folders and the job lists, and writes the table at
 * the end. A later run goes through resume, which accepts that table only under the same
 * signature, and then renderAgainWhatIsMissing, which compares it with the collection. A job's
 * number names its folder and its line in the list; the job log knows it by the place of that
 * line, which can be another number.
 */
#include "render/job_store.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/gif_picture.h"
#include "platform/host_paths.h"
#include "platform/letter_case.h"
#include "render/job_copies.h"

namespace fs = std::filesystem;

namespace render {

namespace {

// These words go into the table's second column, and stateFromName has to know each of them.
const char* stateName(RecordState state) {
    switch (state) {
        case RecordState::Job:
            return "job";
        case RecordState::Skipped:
            return "skipped";
        case RecordState::Remark:
            return "remark";
        case RecordState::WholeBatch:
            return "batch";
    }
    return "job";
}

// A word not known here reads as a job, "job" itself included. A state added to stateName without
// a line here would come back as a job when the run is resumed.
RecordState stateFromName(const std::string& name) {
    if (name == "skipped")
        return RecordState::Skipped;
    if (name == "remark")
        return RecordState::Remark;
    if (name == "batch")
        return RecordState::WholeBatch;
    return RecordState::Job;
}

// Pads to four digits: 7 gives "0007", and 12345 stays "12345". The folder and the line in the job
// list both use this spelling, and forgetJob finds a job's place by comparing such lines whole.
std::string jobName(int number) {
    char name[16];
    std::snprintf(name, sizeof name, "%04d", number);
    return name;
}

// The collection's file of this DOS name in any letter case, if any.
std::optional<fs::path> collectionFile(const fs::path& collection, const std::string& name) {
    if (auto found = platform::regularFileIn(collection.string() + "/", name))
        return fs::path(*found);
    return std::nullopt;
}

// Files every job sees: Fractint's settings, and the formula, IFS,
// L-system and colour map files that PAR entries name inside them.
bool sharedInput(const std::string& upperName) {
    // The comparisons here are exact, so the caller has to pass the name in upper case.
    if (upperName == "SSTOOLS.INI")
        return true;
    // The dot belongs to the test: TREE.L matches ".L", while TREE.HTML does not.
    for (const char* extension : {".FRM", ".IFS", ".L", ".MAP"}) {
        if (upperName.ends_with(extension))
            return true;
    }
    return false;
}

// A file may be copied into the same folder twice, once as a shared one and once because the line
// names it, or when the folder is made again. Without overwrite_existing the second copy would
// throw.
void copyInto(const fs::path& file, const fs::path& folder) {
    fs::copy_file(file, folder / file.filename(), fs::copy_options::overwrite_existing);
}

}  // namespace

// Hashes the command line and, for each picture, its line, picture name and done name. Whether a
// picture is to be overwritten is not part of it, so a caller that changes that has to put the
// difference into batchLine.
std::string planSignature(const BatchPlan& plan, const std::string& batchLine) {
    std::string signature = batchLine + '\n';
    for (const auto& picture : plan.pictures)
        signature += picture.line + '\t' + picture.picture + '\t' + picture.doneName + '\n';
    return std::to_string(std::hash<std::string>{}(signature));
}

std::vector<fs::path> JobStore::sharedInputs() {
    std::vector<fs::path> shared;
    for (const auto& file : fs::directory_iterator(collection_)) {
        // The name is tested before admitted is asked, so that a file no job would share leaves no
        // note in keptOut_.
        if (file.is_regular_file() &&
            sharedInput(platform::upperCase(file.path().filename().string())) &&
            admitted(file.path(), false))
            shared.push_back(file.path());
    }
    return shared;
}

// Fills in/ with the shared files and then with those the line names, and writes the job file as
// key=value lines; verifyMadePicture later reads its line= back. It may be called for a folder
// that exists already: files of the same name are replaced.
void JobStore::makeJobFolder(const JobRecord& record, const PictureLine& picture,
                             const std::vector<fs::path>& shared) {
    fs::path in = jobFolder(record.number) / "in";
    fs::create_directories(in);
    for (const auto& file : shared)
        copyInto(file, in);
    for (const auto& name : picture.files) {
        auto file = collectionFile(collection_, name);
        // A named file that the collection lacks is passed over here without an error; the plan's
        // missingInput is what keeps a job from being made.
        if (file && admitted(*file, false))
            copyInto(*file, in);
    }
    std::ofstream(jobFolder(record.number) / "job")
        << "kind=line\nline=" << picture.line << "\npicture=" << record.picture
        << "\nmade=" << picture.madeAs << "\nvideo=" << picture.video << '\n';
    // A folder made again may hold the needs of an earlier plan, and needs() would go on reading
    // them. Removing a file that is not there is no error.
    fs::remove(jobFolder(record.number) / "needs");
    if (!picture.needs.empty()) {
        std::ofstream needs(jobFolder(record.number) / "needs");
        for (const auto& need : picture.needs)
            needs << need.maker << '\t' << need.name << '\n';
    }
}

// Reads back what makeJobFolder wrote: "3", a tab and "FERN.GIF" give maker 3 and that name.
// Without the file the list is empty, and a line without a tab is passed over.
std::vector<NeededPicture> JobStore::needs(int number) const {
    std::vector<NeededPicture> needs;
    std::ifstream in(jobFolder(number) / "needs");
    for (std::string line; std::getline(in, line);) {
        auto tab = line.find('\t');
        if (tab != std::string::npos)
            needs.push_back({std::atoi(line.substr(0, tab).c_str()), line.substr(tab + 1)});
    }
    return needs;
}

// The time in `ended` lets the failure count as one of the present run, where results are compared
// with the run's start.
void JobStore::failUnmet(int number, const std::string& reason) const {
    double now =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    fs::path result = jobFolder(number) / "result";
    // The unnamed stream is closed at the end of this statement, so the text is written out before
    // the rename. A reader of `result` then finds the old text or the new one, not half of it.
    std::ofstream(result.string() + ".new")
        << "status=failed\nlevel=1\nended=" << std::to_string(now) << "\nmessage=" << reason
        << '\n';
    fs::rename(result.string() + ".new", result);
    std::ofstream(jobFolder(number) / "unmet");
}

// The removal of the mark tells whether there was one. Only then does the result go too, so that
// the result of a job that really ran is kept.
void JobStore::clearUnmet(int number) const {
    if (fs::remove(jobFolder(number) / "unmet"))
        fs::remove(jobFolder(number) / "result");
}

// A picture whose input nothing provides fails before anything runs, with
// the reason (the file's name); it is not listed for parallel.
void JobStore::failAtOnce(int number, const std::string& reason) const {
    // makeJobFolder does not run for such a job, so the folder has to be made here. It gets no
    // `job` file, and by that renderAgainWhatIsMissing knows that the job was never listed.
    fs::create_directories(jobFolder(number));
    std::ofstream(jobFolder(number) / "result")
        << "status=failed\nlevel=1\nmessage=" << reason << '\n';
}

// The record of a whole batch has no picture name and answers false; joined with an empty name,
// the path would be the collection folder itself.
bool JobStore::pictureWhole(const JobRecord& record) const {
    return !record.picture.empty() &&
           platform::isWholeGif((collection_ / record.picture).string(),
                                platform::standardVideoSize(record.video));
}

// Wave 0 has no suffix; wave 2 gives jobs.list.2. logOf has to number its files in the same way,
// since a log's places refer to the list of the same wave.
fs::path JobStore::listOf(int wave) const {
    return root_ / (wave == 0 ? "jobs.list" : "jobs.list." + std::to_string(wave));
}

fs::path JobStore::logOf(int wave) const {
    return root_ / (wave == 0 ? "joblog" : "joblog." + std::to_string(wave));
}

// The copy works on the same folders and table; what differs is the list and log that jobList and
// jobLog name. Its keptOut_ is the one of the moment it was made.
JobStore JobStore::ofWave(int wave) const {
    JobStore store = *this;
    store.wave_ = wave;
    return store;
}

// Appends the job to its wave's job list.
void JobStore::listJob(const JobRecord& record) const {
    // The order of the calls sets each job's place, counted from 1, by which the job log knows it.
    // A line is therefore added at the end and not put between others.
    std::ofstream(listOf(record.wave), std::ios::app) << "jobs/" << jobName(record.number) << '\n';
}

// The job runs again: its result and its done-list mark go, and so does its
// line in GNU parallel's job log (a job is known there by its place in the
// job list), so that --resume-failed starts it.
void JobStore::forgetJob(const JobRecord& record) const {
    fs::remove(jobFolder(record.number) / "result");
    fs::remove(jobFolder(record.number) / "recorded");
    // Without a log parallel has no record of the job, and removing the result was enough.
    if (!fs::exists(logOf(record.wave)))
        return;
    std::ifstream listed(listOf(record.wave));
    std::string seq, line;
    for (int place = 1; std::getline(listed, line); ++place) {
        // The search goes on to the end, so the last place counts if a job is listed twice. With
        // jobs/0005 on the second line, seq is "2", not "5".
        if (line == "jobs/" + jobName(record.number))
            seq = std::to_string(place);
    }
    std::ifstream log(logOf(record.wave));
    std::string kept;
    while (std::getline(log, line)) {
        // Compares the first field as text: for seq "2" the line starting with 2 and a tab goes,
        // while that of place 12 and the header stay. A job that is not in the list has an empty
        // seq, and then the whole log is kept.
        if (seq.empty() || line.substr(0, line.find('\t')) != seq)
            kept += line + '\n';
    }
    log.close();
    // Written beside the log and renamed over it, so that a run killed here still has a log with
    // its other jobs.
    std::ofstream(logOf(record.wave).string() + ".new") << kept;
    fs::rename(logOf(record.wave).string() + ".new", logOf(record.wave));
}

// A listed job whose picture is gone keeps its folder and is merely forgotten; a skipped picture
// or a job never listed gets a folder and a line in the list. Only the second kind is in the
// answer, because the caller has to fit new folders to the renderer.
std::vector<int> JobStore::renderAgainWhatIsMissing(const std::string& signature,
                                                    const BatchPlan& plan,
                                                    std::vector<JobRecord>& table) {
    std::vector<int> madeAgain;
    // A whole batch has no lines to compare, and with lists of different length the lookup by
    // number below would not hold.
    if (!plan.lineByLine || plan.pictures.size() != table.size())
        return madeAgain;
    bool changed = false;
    std::vector<fs::path> shared;
    for (auto& record : table) {
        // Numbers follow the plan's order from 1, so record 3 belongs to pictures[2].
        const PictureLine& picture = plan.pictures[static_cast<std::size_t>(record.number - 1)];
        const bool neverListed =
            record.state == RecordState::Job && !fs::exists(jobFolder(record.number) / "job");
        if (neverListed && !picture.missingInput.empty()) {
            failAtOnce(record.number, picture.missingInput);  // still missing
        } else if (record.state == RecordState::Job && result(record.number).done &&
                   !pictureWhole(record)) {
            forgetJob(record);
        } else if ((record.state == RecordState::Skipped && !pictureWhole(record)) || neverListed) {
            // The shared files are looked up when the first folder is made, so that a resumed run
            // with nothing to make again does not read the collection for them.
            if (shared.empty())
                shared = sharedInputs();
            record.state = RecordState::Job;
            // Set before listJob, which chooses the list by the record's wave.
            record.wave = picture.wave;
            // A job that failed at once has left a failed result here; it would be taken for the
            // outcome of the job now listed.
            fs::remove(jobFolder(record.number) / "result");
            makeJobFolder(record, picture, shared);
            // The line goes to the end of the list, so the places of the jobs already logged stay
            // what they were.
            listJob(record);
            madeAgain.push_back(record.number);
            changed = true;
        }
    }
    // A job that was forgotten changes nothing in its record, so it needs no new table.
    if (changed)
        writeTable(signature, table);
    return madeAgain;
}

JobStore::JobStore(const fs::path& collection)
    : collection_(collection), root_(collection / ".fractint-render") {}

fs::path JobStore::jobFolder(int number) const {
    return root_ / "jobs" / jobName(number);
}

// Answers false when the file is missing or empty, and the table is then empty too. The first line
// is the signature; each further line is one record in the column order of writeTable.
bool JobStore::readTable(std::vector<JobRecord>& table, std::string* signature) const {
    table.clear();
    std::ifstream in(root_ / "table");
    std::string line;
    if (!std::getline(in, line))
        return false;
    if (signature)
        *signature = line;
    while (std::getline(in, line)) {
        // Two tabs in a row give an empty field, and fields missing at the end of a line stay
        // empty, so an empty entry or video does not shift the others.
        std::istringstream fields(line);
        JobRecord record;
        std::string number, state;
        std::getline(fields, number, '\t');
        std::getline(fields, state, '\t');
        std::getline(fields, record.picture, '\t');
        std::getline(fields, record.entry, '\t');
        std::getline(fields, record.parFile, '\t');
        std::getline(fields, record.doneName, '\t');
        std::getline(fields, record.video, '\t');
        std::string wave;
        std::getline(fields, wave, '\t');
        record.number = std::stoi(number);  // a garbled table throws
        // A line without this column counts as wave 0.
        record.wave = wave.empty() ? 0 : std::stoi(wave);
        record.state = stateFromName(state);
        table.push_back(record);
    }
    return true;
}

// With another signature, or no table, everything under the root goes: results, lists and logs.
// After false the caller has to call prepare before it uses the store.
bool JobStore::resume(const std::string& signature, std::vector<JobRecord>& table) {
    std::string kept;
    if (!readTable(table, &kept) || kept != signature) {
        table.clear();
        fs::remove_all(root_);
        return false;
    }
    return true;
}

// Starts from an empty root and writes the table as its last step. If it is killed on the way
// there is no table, so the next resume answers false and the work starts over.
std::vector<JobRecord> JobStore::prepare(const std::string& signature, const BatchPlan& plan,
                                         const std::string& batchLine) {
    fs::remove_all(root_);
    fs::create_directories(root_ / "jobs");
    std::vector<JobRecord> table;
    std::ofstream(listOf(0)).close();  // wave 0's list is there, if empty
    std::vector<fs::path> shared = sharedInputs();

    if (!plan.lineByLine) {
        // The whole batch file in a copy of the folder, pictures left out.
        JobRecord record{1, RecordState::WholeBatch, "", batchLine, "", "", "", "", 0};
        fs::path in = jobFolder(1) / "in";
        fs::create_directories(in);
        for (const auto& file : fs::directory_iterator(collection_)) {
            if (!platform::upperCase(file.path().filename().string()).ends_with(".GIF") &&
                admitted(file.path(), true))
                copyInto(file.path(), in);
        }
        std::ofstream(jobFolder(1) / "job") << "kind=batch\nline=" << batchLine << '\n';
        listJob(record);
        table.push_back(record);
        writeTable(signature, table);
        return table;
    }

    int number = 0;
    for (const auto& picture : plan.pictures) {
        // Remarks and skipped pictures use up a number as well; this keeps number - 1 the index
        // into plan.pictures.
        JobRecord record{++number,        RecordState::Job, picture.picture, picture.entry,
                         picture.parFile, picture.doneName, picture.video,   "",
                         picture.wave};
        auto existing = collectionFile(collection_, picture.picture);
        // Done before pictureWhole below, which looks for exactly this name: if the line says
        // FERN.GIF and the disk has fern.gif, the latter is checked and goes into the table.
        if (existing)
            record.picture = existing->filename().string();  // the name the disk has
        // The order of the cases matters: a whole picture that may stay is skipped even if an
        // input of its line is missing, since nothing has to be rendered for it.
        if (picture.remark) {
            record.state = RecordState::Remark;
        } else if (existing && !picture.overwrite && pictureWhole(record)) {
            record.state = RecordState::Skipped;
        } else if (!picture.missingInput.empty()) {
            failAtOnce(record.number, picture.missingInput);
        } else {
            // A cut picture there is replaced only by a whole one: the job's
            // picture takes its name.
            makeJobFolder(record, picture, shared);
            listJob(record);
        }
        table.push_back(record);
    }
    writeTable(signature, table);
    return table;
}

// An empty answer from keptOutOfJobs lets the file in; otherwise the answer is the reason that
// goes into the note.
bool JobStore::admitted(const fs::path& file, bool wholeBatch) {
    std::string why = keptOutOfJobs(collection_, file, wholeBatch);
    if (why.empty())
        return true;
    if (file.filename().string().starts_with(".") || fs::is_directory(file))
        return false;  // the runner's own files, and folders: never a job's
    std::string note = file.filename().string() + ": " + why;
    // The same file can be asked about for many jobs, and its note is kept once.
    if (std::find(keptOut_.begin(), keptOut_.end(), note) == keptOut_.end())
        keptOut_.push_back(note);
    return false;
}

// The columns and their order have to match readTable. The record's `lacking` is left out, so a
// resumed run has to set it from its plan.
void JobStore::writeTable(const std::string& signature, const std::vector<JobRecord>& table) const {
    // Written last, under a temporary name: a table is there only complete.
    std::ofstream out(root_ / "table.new");
    out << signature << '\n';
    for (const auto& record : table)
        out << record.number << '\t' << stateName(record.state) << '\t' << record.picture << '\t'
            << record.entry << '\t' << record.parFile << '\t' << record.doneName << '\t'
            << record.video << '\t' << record.wave << '\n';
    // Closed first, so that the whole text is in the file before it takes the table's name.
    out.close();
    fs::rename(root_ / "table.new", root_ / "table");
}

// Removes `work` and leaves the inputs, the result and the marks of each job. A job without that
// folder is no error.
void JobStore::removeScratch(const std::vector<JobRecord>& table) const {
    for (const auto& record : table)
        fs::remove_all(jobFolder(record.number) / "work");
}

// A picture that was moved is no longer in its job folder, so calling this again does nothing more
// for it. The rename replaces a picture of the same name in the collection.
void JobStore::collectFinished(const std::vector<JobRecord>& table) const {
    for (const auto& record : table) {
        fs::path folder = jobFolder(record.number);
        if (!result(record.number).done)
            continue;
        if (record.state == RecordState::Job && fs::exists(folder / record.picture)) {
            fs::rename(folder / record.picture, collection_ / record.picture);
        } else if (record.state == RecordState::WholeBatch && fs::exists(folder / "pictures")) {
            for (const auto& file : fs::directory_iterator(folder / "pictures"))
                fs::rename(file.path(), collection_ / file.path().filename());
            // This removes an empty folder only, which it is once the loop has moved its files
            // out.
            fs::remove(folder / "pictures");
        }
    }
}

// Reads the job's key=value lines; unknown keys are ignored, and of a key given twice the later
// value counts. `done` needs the exact word "done".
JobResult JobStore::result(int number) const {
    JobResult result;
    std::ifstream in(jobFolder(number) / "result");
    std::string line;
    double started = 0;
    while (std::getline(in, line)) {
        result.present = true;
        // Split at the first equals sign, so a message may hold more of them.
        auto equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        std::string key = line.substr(0, equals), value = line.substr(equals + 1);
        // Tried for each field on its own: a number that cannot be read leaves its default, and
        // the lines after it are still read.
        try {
            if (key == "status")
                result.done = value == "done";
            else if (key == "level")
                result.level = std::stoi(value);
            else if (key == "started")
                started = std::stod(value);
            else if (key == "ended")
                result.ended = std::stod(value);
            else if (key == "message")
                result.message = value;
            else if (key == "folder")
                result.folder = value;
            else if (key == "host")
                result.host = value;
        } catch (const std::exception&) {
            // a field cut short reads as missing
        }
    }
    // started=100 and ended=112.5 give 12.5 seconds. If either time is missing, or the end is not
    // after the start, the duration stays 0.
    if (result.ended > started && started > 0)
        result.seconds = result.ended - started;
    // `present` is still false if the result file has no line at all, so an empty file is treated
    // like a missing one.
    if (!result.present && fs::exists(jobFolder(number) / "started")) {
        // It ran, and left no result: stopped, or no room to write it.
        result.present = true;
        result.resultless = true;
        result.level = 2;
        result.message = fs::exists(jobFolder(number) / "unrecorded")
                             ? "ran, but its result could not be written"
                             : "ended without recording its result";
    }
    return result;
}

bool JobStore::recorded(int number) const {
    return fs::exists(jobFolder(number) / "recorded");
}

void JobStore::markRecorded(int number) const {
    // Opening the stream creates the empty file, whose presence is the whole mark; forgetJob takes
    // it away again.
    std::ofstream(jobFolder(number) / "recorded");
}

}  // namespace render
