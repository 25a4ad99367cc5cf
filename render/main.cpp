// fractint-render: renders every picture that a batch file of korvane,
// tessarom or quindola promises, one job per picture, each in its own DOSBox
// (or a native Fractint) in its own scratch folder, spread by GNU parallel
// over the cores of this machine and of others; goes on where a killed run
// stopped; ends with a summary, a report page and, if asked, a video.
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <thread>

#include "platform/dos_files.h"
#include "platform/gif_picture.h"
#include "platform/host_paths.h"
#include "platform/program_version.h"
#include "platform/video_keys.h"
#include "render/batch_plan.h"
#include "render/child_process.h"
#include "render/done_call.h"
#include "render/folder_state.h"
#include "render/job_guard.h"
#include "render/job_inputs.h"
#include "render/job_log.h"
#include "render/job_store.h"
#include "render/job_watch.h"
#include "render/made_picture.h"
#include "render/native_job.h"
#include "render/options.h"
#include "render/progress.h"
#include "render/remote_groups.h"
#include "render/remote_run.h"
#include "render/renderer_check.h"
#include "render/report.h"
#include "render/run_lock.h"
#include "render/sandbox.h"
#include "render/show.h"
#include "render/stale_check.h"
#include "render/video.h"
#include "render/waves.h"
#include "render/xfractint.h"

namespace fs = std::filesystem;

namespace {

// The exit codes: 1 covers failed pictures as well as errors on the way, and 2 means that the call
// was refused.
constexpr int kAllMade = 0;
constexpr int kNotAllMade = 1;
constexpr int kRefused = 2;

// Thrown by checkOptions and run, and caught in main, which prints the reason and exits with 2. It
// does not derive from std::exception, so a handler for that type does not catch it.
struct Refusal {
    std::string reason;
};

// Where this program's companions are: the job script and the DOS tools
// beside it once installed (PREFIX/share/fractint-batch-tools), or in the
// build tree.
struct Companions {
    fs::path self;  // this program, which checks each job's picture
    fs::path worker;
    fs::path dosTools;
    std::string korvane;
};

// Works from where the program really lies: for /usr/bin/fractint-render the share folder is
// /usr/share/fractint-batch-tools. The paths are put together here without a check that the job
// script exists.
Companions findCompanions() {
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    fs::path bin = self.parent_path();
    fs::path share = bin.parent_path() / "share" / "fractint-batch-tools";
    Companions companions;
    companions.self = self;
    companions.worker = share / "render-job";
    // The installed folder wins over the one beside the program. If neither exists dosTools stays
    // empty, and jobOptions then leaves out --dos-tools.
    for (const auto& folder : {share / "dos", bin / "dos"}) {
        if (fs::is_directory(folder)) {
            companions.dosTools = folder;
            break;
        }
    }
    // Without a korvane beside this program the bare name is used, which leaves the search to
    // PATH.
    companions.korvane = fs::exists(bin / "korvane") ? (bin / "korvane").string() : "korvane";
    return companions;
}

// A name without a slash is looked for in PATH; one with a slash has to be a regular file that
// this user may execute, since a folder can pass the access test too.
bool onPathOrFile(const std::string& program) {
    if (program.find('/') == std::string::npos)
        return render::onPath(program);
    return fs::is_regular_file(program) && access(program.c_str(), X_OK) == 0;
}

// The Unix port's tree, as its job finds it: FRACTDIR, or else the folder
// the program is in (links followed).
std::string unixPortFolder(const std::string& program) {
    // A FRACTDIR that is set but empty counts as not set.
    if (const char* set = std::getenv("FRACTDIR"); set && *set)
        return set;
    fs::path found = program;
    if (program.find('/') == std::string::npos) {
        const char* path = std::getenv("PATH");
        std::string folders = path ? path : "";
        // Takes PATH apart at the colons: "/usr/bin:/bin" gives two folders, the second ending at
        // the end of the text because find then has no colon to report. The loop also runs for
        // start equal to the length, so that an empty last part, which stands for the current
        // folder, is tried as well.
        for (std::size_t start = 0; start <= folders.size();) {
            std::size_t end = std::min(folders.find(':', start), folders.size());
            fs::path candidate = fs::path(folders.substr(start, end - start)) / program;
            if (access(candidate.c_str(), X_OK) == 0) {
                found = candidate;
                break;
            }
            start = end + 1;
        }
    }
    std::error_code error;
    // Follows the links, so that a link in a bin folder leads to the tree the program is really
    // in. If the program does not exist the answer is an empty string.
    fs::path real = fs::canonical(found, error);
    return error ? "" : real.parent_path().string();
}

// Refuses the control characters, from 0 to 31 and 127, and the four signs listed. The loop
// variable is unsigned so that the bytes of accented letters, from 128 up, are not taken for
// negative numbers below 32.
bool holdsUnsafe(const std::string& text) {
    for (unsigned char c : text) {
        if (c < 32 || c == 127 || c == '<' || c == '>' || c == '|' || c == '"')
            return true;
    }
    return false;
}

// Also completes the options that the rest of the run relies on: the batch name gets its extension
// and fractintFolder its value from the environment. It has to come before their first use.
void checkOptions(render::Options& options) {
    if (!fs::is_directory(options.folder))
        throw Refusal{options.folder + " is not a folder"};
    // The absolute path is tested because the folders above a relative one are part of what is
    // used later.
    if (holdsUnsafe(fs::absolute(options.folder).string()))
        throw Refusal{"the folder's path holds a double quote or a control character"};
    // FERN becomes FERN.BAT; a name with a dot anywhere is left as it is.
    if (options.batch.find('.') == std::string::npos)
        options.batch += ".BAT";
    if (!platform::regularFileIn(options.folder + "/", options.batch))
        throw Refusal{"no " + options.batch + " in " + options.folder};
    for (const auto& parameter : options.parameters) {
        if (holdsUnsafe(parameter))
            throw Refusal{"a parameter holds <, >, |, a double quote or a control character: " +
                          parameter};
    }
    if (!options.sshLoginFile.empty() && !fs::is_regular_file(options.sshLoginFile))
        throw Refusal{"no file " + options.sshLoginFile + " of other machines"};
    if (!options.native.empty()) {
        if (!onPathOrFile(options.native))
            throw Refusal{"no renderer " + options.native};
        // A native renderer needs neither FRACTINT.EXE nor DOSBox, so the checks below do not
        // apply to it.
        return;
    }
    if (options.fractintFolder.empty()) {
        // Asked only if the command line named no folder, so --fractint wins over the environment.
        const char* fromEnvironment = std::getenv("FRACTINT_DIR");
        options.fractintFolder = fromEnvironment ? fromEnvironment : "";
    }
    if (options.fractintFolder.empty())
        throw Refusal{"name the folder of FRACTINT.EXE with --fractint or FRACTINT_DIR"};
    std::string folder = options.fractintFolder + "/";
    if (!platform::regularFileIn(folder, "FRACTINT.EXE") &&
        !platform::regularFileIn(folder, "FRACTINT.COM"))
        throw Refusal{"no FRACTINT.EXE in " + options.fractintFolder};
    if (holdsUnsafe(fs::absolute(options.fractintFolder).string()))
        throw Refusal{"the Fractint folder's path holds a double quote or a control character"};
    if (!render::onPath("dosbox"))
        throw Refusal{"DOSBox is not installed (apt-get install dosbox), or use --native"};
}

// The job script's options, after its path: the renderer, the checks, the
// sandbox (a group's script hands them on to it).
std::vector<std::string> jobOptions(const render::Options& options, const Companions& companions) {
    // Both ways to run jobs use these words, the local one after the script's path and the one for
    // other machines inside groupCall. An option added here reaches both.
    std::vector<std::string> words;
    if (!options.native.empty()) {
        words.insert(words.end(), {"--native", options.native});
        if (render::isUnixPort(options.native, options.renderer))
            words.insert(words.end(), {"--renderer", render::kUnixPortName});
    } else {
        // Made absolute so that the path does not depend on the folder the job script is started
        // in.
        words.insert(words.end(), {"--fractint", fs::absolute(options.fractintFolder).string()});
        if (!companions.dosTools.empty())
            words.insert(words.end(), {"--dos-tools", companions.dosTools.string()});
    }
    // Without a positive timeout the option is left out, and the script's own rule holds.
    if (options.timeout > 0)
        words.insert(words.end(), {"--timeout", std::to_string(options.timeout)});
    words.insert(words.end(), {"--runner", companions.self.string()});
    if (options.pictureCheck)
        words.insert(words.end(), {"--checker", companions.self.string()});
    if (options.noSandbox)
        words.push_back("--no-sandbox");
    return words;
}

// GNU parallel's command line on this machine: the job list, the job log
// that a later run resumes from, and the job script with its options.
std::vector<std::string> parallelCommand(const render::Options& options,
                                         const Companions& companions,
                                         const render::JobStore& store) {
    // With --halt never parallel goes on with the other jobs after one fails. --resume-failed
    // makes it read the log first and run the jobs that are not in it or failed there, so the log
    // has to agree with the results before this command starts.
    std::vector<std::string> command{"parallel", "--will-cite",           "--halt",         "never",
                                     "--joblog", store.jobLog().string(), "--resume-failed"};
    if (options.jobs > 0)
        command.insert(command.end(), {"-j", std::to_string(options.jobs)});
    if (options.retries > 0)
        command.insert(command.end(), {"--retries", std::to_string(options.retries)});
    // The script's path ends parallel's own options; what follows it belongs to the job.
    command.insert(command.end(), {"-a", store.jobList().string(), companions.worker.string()});
    std::vector<std::string> words = jobOptions(options, companions);
    command.insert(command.end(), words.begin(), words.end());
    // Parallel replaces the braces with a line of the job list, such as jobs/0007.
    command.insert(command.end(), {"--into", fs::absolute(options.folder).string(), "{}"});
    return command;
}

// Other machines: groups of jobs through render-group, beside render-job.
render::MachinesRun machinesRun(const render::Options& options, const Companions& companions) {
    // The values are given by position, so they have to stay in the order of the fields of
    // MachinesRun. With retries at 0 the job still gets one try.
    render::MachinesRun settings{options.sshLoginFile,
                                 options.ssh,
                                 options.perJob,
                                 options.jobs,
                                 std::max(1, options.retries),
                                 false,  // the runner's own status line tells the run
                                 {}};
    settings.groupCall = jobOptions(options, companions);
    // The script's path has to be the first word, in front of the options put there before.
    settings.groupCall.insert(settings.groupCall.begin(),
                              (companions.worker.parent_path() / "render-group").string());
    return settings;
}

// The done list learns of each finished picture through the real korvane,
// in the batch file's order, one call at a time. Answers how many calls
// failed (each reported with korvane's reason, and tried again next run).
int recordDone(const std::vector<render::JobRecord>& table, const render::JobStore& store,
               const std::string& folder, const std::string& korvane) {
    int failed = 0;
    for (const auto& record : table) {
        // A record without a done name has nothing to record, and the mark keeps a job from being
        // told a second time when the run is resumed.
        if (record.doneName.empty() || store.recorded(record.number) ||
            !store.result(record.number).done)
            continue;
        std::vector<std::string> call = render::doneCallWords(record.doneName);
        call.insert(call.begin(), {korvane, "/D"});
        std::string output;
        render::DoneAnswer answer =
            render::readDoneAnswer(render::runChildCaptured(call, folder, output), output);
        if (answer.recorded) {
            // Marked only after korvane's answer says so. A run killed between the call and the
            // mark makes the call again next time.
            store.markRecorded(record.number);
        } else {
            std::cerr << "fractint-render: korvane /D " << record.doneName << ": " << answer.reason
                      << "\n";
            ++failed;
        }
    }
    return failed;
}

// The jobs parallel will run: those of the job list not done already.
int jobsToRun(const render::JobStore& store) {
    // Jobs that failed at once are not in the list and so are not counted; a missing list gives 0.
    int count = 0;
    std::ifstream list(store.jobList());
    for (std::string line; std::getline(list, line);) {
        if (!store.result(std::atoi(line.substr(line.rfind('/') + 1).c_str())).done)
            ++count;
    }
    return count;
}

// Checks the options and the plan before it opens the store, because resume deletes the folder of
// an earlier run whose signature differs. After that it brings the table up to date, runs the
// waves in order, and makes the summary and the report from the results on disk.
int run(render::Options& options) {
    checkOptions(options);
    if (!render::onPath("parallel"))
        throw Refusal{"GNU parallel is not installed (apt-get install parallel)"};
    fs::path folder = fs::absolute(options.folder);
    // One run at a time per collection, while any of its jobs lives.
    std::string lockRefusal;
    // The lock is kept for the rest of the run and is handed on to the calls that start the jobs.
    // A negative value means that it was not got, with the reason in lockRefusal.
    int lock = render::takeRunLock(folder, lockRefusal);
    if (lock < 0)
        throw Refusal{lockRefusal};

    // A call such as FERN.BAT SF5, put together again. It goes into the signature and, if the
    // batch runs whole, is the line of its one job.
    std::string batchLine = options.batch;
    for (const auto& parameter : options.parameters)
        batchLine += " " + parameter;
    render::BatchPlan plan =
        render::planBatch(options.batch, options.parameters, render::folderLineReader(folder));
    if (!plan.refusal.empty())
        throw Refusal{options.batch + ": " + plan.refusal + "; nothing ran"};
    if (plan.usesMissingParameter)
        throw Refusal{options.batch + " takes its parameters: give the video mode, e.g. SF5"};
    // Where Fractint's own files lie: its DOS folder, or the Unix port's tree.
    std::string fractintFiles = options.fractintFolder;
    // A native renderer that is not the Unix port has no known tree, so the folder is left empty
    // for it.
    if (!options.native.empty())
        fractintFiles = render::isUnixPort(options.native, options.renderer)
                            ? unixPortFolder(options.native)
                            : "";
    // This can refuse the plan as well, which is why plan.refusal is looked at a second time.
    render::takeInputs(folder, fractintFiles, options.strict, plan);
    if (!plan.refusal.empty())
        throw Refusal{options.batch + ": " + plan.refusal + "; nothing ran"};
    if (!plan.lineByLine && !options.native.empty())
        throw Refusal{options.batch + " runs whole (" + plan.wholeReason +
                      "), which needs DOSBox: leave out --native"};
    if (!plan.lineByLine)
        std::cout << options.batch << " runs whole as one job: " << plan.wholeReason << "\n";

    if (std::string problem = render::folderProblem(folder); !problem.empty())
        throw Refusal{problem + ": the pictures are saved there"};

    std::string staleNames;
    if (options.redoStale) {
        // Made again as the line's own overwrite=yes would; a run that
        // redoes them is another run than the plain one.
        for (const auto& standing : render::pictureStandings(folder, plan)) {
            if (standing.standing == render::Standing::stale) {
                // Has to happen before the store prepares the jobs: prepare skips a whole picture
                // unless this is set.
                plan.pictures[standing.line].overwrite = true;
                staleNames += " " + standing.picture;
            }
        }
    }

    Companions companions = findCompanions();
    if (!options.noSandbox) {
        std::string problem = render::sandboxProblem(companions.worker);
        if (!problem.empty())
            throw Refusal{"bubblewrap cannot make the jobs' sandbox here (" + problem +
                          "); --no-sandbox runs them unconfined, for folders you trust"};
    }
    render::JobStore store(folder);
    // Jobs made ready for one kind of renderer are not resumed with another.
    bool unixPort = !options.native.empty() && render::isUnixPort(options.native, options.renderer);
    // DOSBox adds nothing to the signature, so the plain case is the batch line alone.
    std::string preparedFor = options.native.empty() ? "" : unixPort ? "\txfractint" : "\tnative";
    // For a native renderer the text is the batch line, a tab and the kind. The stale names have
    // to be added because planSignature does not cover the overwrite setting changed above;
    // without them a finished plain run would be resumed and nothing made again.
    std::string signature = render::planSignature(
        plan, batchLine + preparedFor + (staleNames.empty() ? "" : " stale:" + staleNames));
    std::vector<render::JobRecord> table;
    if (store.resume(signature, table)) {
        // The order of these steps matters. What came back from other machines is brought in
        // first, then finished pictures are moved to the collection; otherwise
        // renderAgainWhatIsMissing would find them absent and render them again. The logs are
        // repaired before it too, because it takes single lines out of them.
        render::collectGroups(store);  // what came back before a run was stopped
        store.removeScratch(table);
        store.collectFinished(table);
        for (int wave = 0; wave < render::waveCount(table); ++wave) {
            if (render::repairJobLog(store.ofWave(wave)))
                std::cerr << "fractint-render: the job log was broken: kept as "
                          << store.ofWave(wave).jobLog().string()
                          << ".broken, rebuilt from the jobs' results\n";
        }
        for (int number : store.renderAgainWhatIsMissing(signature, plan, table)) {
            // Only the folders made anew are fitted here, since the others were fitted when they
            // were prepared.
            if (!options.native.empty())
                render::fitJobForNative(store.jobFolder(number), unixPort);
        }
    } else {
        table = store.prepare(signature, plan, batchLine);
        for (const auto& note : store.keptOut())
            std::cout << "Kept out of the jobs: " << note << "\n";
        if (!options.native.empty()) {
            for (const auto& record : table) {
                if (record.state == render::RecordState::Job)
                    render::fitJobForNative(store.jobFolder(record.number), unixPort);
            }
        }
    }

    // The table on disk does not hold this value, so it is taken from the plan in each run. The
    // comparison of the sizes keeps number - 1 inside the plan, and a whole batch has no pictures
    // to take it from.
    if (plan.lineByLine && plan.pictures.size() == table.size()) {
        for (auto& record : table)
            record.lacking = plan.pictures[static_cast<std::size_t>(record.number - 1)].lacking;
    }
    std::cout << render::lackingText(table);

    const int waves = render::waveCount(table);
    // Added up over all waves before the first one starts, so that the progress has its full total
    // from the beginning.
    int toRun = 0;
    for (int wave = 0; wave < waves; ++wave)
        toRun += jobsToRun(store.ofWave(wave));
    // The renderer is tried only if a job needs it, so a finished run can be called again for its
    // report or video even where the renderer no longer works.
    if (toRun > 0) {
        render::RendererCall call{options.fractintFolder, options.native, unixPort,
                                  options.noSandbox};
        std::string problem =
            render::rendererProblem(companions.worker, call, store.root() / "renderer-check");
        if (!problem.empty())
            throw Refusal{problem};
    }

    // The steady clock is for the duration, which a change of the system time must not alter. The
    // run record uses seconds since 1970, because it is compared with the end times in the jobs'
    // results.
    auto started = std::chrono::steady_clock::now();
    // The last value is the end of the run; 0 stands until the run is over.
    render::RunRecord runRecord{render::secondsSince1970(), toRun, static_cast<long>(getpid()), 0};
    render::writeRunRecord(store, runRecord);
    render::Progress progress{toRun, 0, 0, runRecord.started, runRecord.started};
    render::ProgressDisplay display(options.quiet);
    // Everything is captured by reference, so each call writes the table and the progress as they
    // are at that moment.
    auto writePage = [&](bool finished) {
        return render::writeReport(folder, options.batch, table, store,
                                   render::countRun(table, store, runRecord.started, !finished),
                                   progress, finished);
    };
    bool stopped = false;  // by a signal: the run is not over
    if (toRun > 0) {
        // Empty until a wave starts, because each wave has its own list and log. onTick uses it
        // without a test, so it must be filled before parallel is started.
        std::optional<render::JobWatch> watch;  // of the wave that runs
        // Each job that ends: its line, and the page written anew. Nothing
        // here may stop the wait for parallel: what fails now is done again
        // at the end.
        auto onTick = [&]() {
            for (int number : watch->ended()) {
                // The numbers come from the text of the job list; one outside the table is dropped
                // before it is used as an index.
                if (number < 1 || static_cast<std::size_t>(number) > table.size())
                    continue;
                const render::JobRecord& record = table[static_cast<std::size_t>(number - 1)];
                // The log says that the job ended; whether it made its picture is read from its
                // result.
                render::JobResult result = store.result(number);
                ++(result.done ? progress.made : progress.failed);
                progress.now = render::secondsSince1970();
                display.picture(progress, record, result);
                try {
                    store.collectFinished({record});  // pictures sent back from other machines
                    writePage(false);
                } catch (const std::exception&) {
                }
            }
        };
        writePage(false);
        display.started(progress);
        // One run per wave, each after the pictures of the waves before it
        // are in the collection.
        int status = 0;
        // A status of 128 or more means stopped by a signal and ends the waves. Failed jobs do
        // not: parallel reports them with 101 at most, and the jobs of later waves can still run.
        for (int wave = 0; wave < waves && status < 128; ++wave) {
            render::JobStore waveStore = store.ofWave(wave);
            // On a resumed run the early waves may be done already, and there is nothing to start
            // for them.
            if (jobsToRun(waveStore) == 0)
                continue;
            render::readyWave(store, table, wave, unixPort);
            int waveStatus = 0;
            if (options.sshLoginFile.empty()) {
                // Made before parallel starts, so that the offset lies at the end of the old log
                // and each line of this wave counts as new.
                watch.emplace(waveStore);
                waveStatus = render::runGuarded(parallelCommand(options, companions, waveStore),
                                                store.root().string(), lock, onTick);
                // One more look, for the lines that were written after the last tick.
                onTick();
            } else {
                // Groups come back whole at the end: their pictures are told then.
                std::vector<render::JobRecord> waveTable;
                for (const auto& record : table) {
                    if (record.wave == wave)
                        waveTable.push_back(record);
                }
                waveStatus = render::runOnMachines(machinesRun(options, companions), store,
                                                   waveTable, plan, lock);
                for (const auto& record : waveTable) {
                    render::JobResult result = store.result(record.number);
                    // The time of the end keeps out the results of earlier runs. A result without
                    // that time has 0 there, so it is not told here.
                    if (result.present && result.ended >= runRecord.started) {
                        ++(result.done ? progress.made : progress.failed);
                        progress.now = render::secondsSince1970();
                        display.picture(progress, record, result);
                    }
                }
            }
            // Pictures that are still in job folders have to be in the collection before the next
            // wave starts, since its jobs may load them.
            store.collectFinished(table);
            // A later wave that goes well does not wipe out the failure of an earlier one.
            if (waveStatus != 0)
                status = waveStatus;
            // If the folder cannot take pictures any more, the jobs of the later waves could not
            // save theirs either.
            if (waveStatus != 0 && !render::folderProblem(folder).empty())
                break;
        }
        display.end();
        // Asked only after a failure. If the folder is the cause, that is told instead of the line
        // about a stopped run, though the run may have been stopped as well.
        std::string problem = status != 0 ? render::folderProblem(folder) : "";
        if (!problem.empty())
            std::cerr << "fractint-render: " << problem
                      << ": jobs could not save their work; run it again when it can\n";
        else if (status >= 128)
            std::cerr << "fractint-render: stopped; run it again to go on\n";
        stopped = status >= 128;
    }
    // Done once more here because onTick drops its errors. Unlike there, a failure now ends the
    // run with a message.
    store.collectFinished(table);
    store.removeScratch(table);
    // Comes after the pictures are collected, so that the done list does not hear of one that is
    // still in its job folder.
    int doneListFailures = recordDone(table, store, folder.string(), companions.korvane);
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    render::RunCounts counts = render::countRun(table, store, runRecord.started);
    std::cout << render::summaryText(table, store, counts, seconds);
    double now = render::secondsSince1970();
    // A stopped run keeps 0 as its end, which leaves it recorded as not over.
    if (!stopped) {
        runRecord.finished = now;
        render::writeRunRecord(store, runRecord);
    }
    // Worked out anew from the results, in place of the counts kept while the jobs ran.
    progress = render::progressOf(runRecord, table, store, now);
    progress.over = true;
    fs::path report = writePage(true);
    std::cout << "Report: " << report.string() << "\n";
    // The sum is compared with 0: one failed picture, one job that did not run or one failed call
    // of korvane is enough for the exit code 1.
    int status = counts.failed + counts.notRun + doneListFailures == 0 ? kAllMade : kNotAllMade;
    if (!options.video.empty()) {
        std::string problem =
            render::makeVideo(folder, store.root(), table, options.video, options.rate);
        if (problem.empty()) {
            std::cout << "Video: " << options.video << "\n";
        } else {
            std::cerr << "fractint-render: " << problem << ": no video made\n";
            // The pictures may all be made and the run still ends with 1, because the video was
            // asked for.
            status = kNotAllMade;
        }
    }
    return status;
}

}  // namespace

// Each special call returns from its own branch, before the options of a normal run are checked
// and before its lock is taken. The job script uses one of them, --verify-picture, so these
// branches can run while a normal run holds the lock.
int main(int argc, char** argv) {
    if (platform::asksForVersion(argc, argv))
        return platform::printVersion("fractint-render");
    std::string error;
    // The program's own name is left out, so readOptions sees the arguments alone.
    auto options = render::readOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "fractint-render: " << error << "\n" << render::kUsage;
        return kRefused;
    }
    if (options->help) {
        std::cout << render::kUsage;
        return 0;
    }
    if (options->show)
        return render::showPictures(options->pictures, options->showAsPar);
    if (!options->wholeGif.empty()) {
        // The second word is the video mode, which gives the size the GIF must have. The answer is
        // the exit code, 0 for a whole picture, so that a script can test it.
        auto size = platform::standardVideoSize(options->wholeGif[1]);
        return platform::isWholeGif(options->wholeGif[0], size) ? 0 : 1;
    }
    if (!options->verify.empty())
        return render::verifyMadePicture(options->verify[0], options->verify[1]);
    if (!options->statusFolder.empty()) {
        // Caught here because this branch lies outside the try block around run below.
        try {
            return render::tellStatus(options->statusFolder);
        } catch (const std::exception& failure) {
            std::cerr << "fractint-render: " << failure.what() << "\n";
            return kNotAllMade;
        }
    }
    if (options->checkOnly)
        return render::checkStalePictures(options->folder, options->batch, options->parameters);
    // A refusal and an unexpected error print in the same form and differ in the exit code: 2 asks
    // for another call, while after 1 the same call may go on from what is on disk.
    try {
        return run(*options);
    } catch (const Refusal& refusal) {
        std::cerr << "fractint-render: " << refusal.reason << "\n";
        return kRefused;
    } catch (const std::exception& failure) {
        std::cerr << "fractint-render: " << failure.what() << "\n";
        return kNotAllMade;
    }
}
