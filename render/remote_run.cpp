/*
 * Takes the pending jobs through a whole run on several machines. Connections are opened first,
 * because the slots of the machines that answer decide how large the groups are; the groups are
 * then staged, their shared files sent, and parallel started on the resulting list. A signal met
 * on the way is kept in `stopped`, which skips the start of parallel but not the cleaning up and
 * collecting at the end. The ssh masters serve every remote step, so they close after the last
 * remote command.
 */
#include "render/remote_run.h"

#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <csignal>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "render/base_files.h"
#include "render/job_guard.h"
#include "render/remote_groups.h"
#include "render/ssh_master.h"

namespace fs = std::filesystem;

namespace render {

namespace {

// A machine whose ssh dropped gives its group to another: this many tries.
constexpr const char* kGroupTries = "3";

std::string fileText(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The name becomes part of a folder name put unquoted into shell commands, so whatever is not a
// letter, digit or hyphen turns into an underscore: node.lab gives node_lab.
std::string thisHost() {
    char name[256] = {};
    gethostname(name, sizeof name - 1);
    std::string host;
    for (char c : std::string(name))
        host += std::isalnum(static_cast<unsigned char>(c)) || c == '-' ? c : '_';
    return host;
}

// ssh ends with 255 of its own; a signal passed on to it ends the run.
bool stoppedBySignal(int status) {
    // These are 130, 143 and 129. A 255 does not match, so a failed connection costs one machine
    // and not the run.
    return status == 128 + SIGINT || status == 128 + SIGTERM || status == 128 + SIGHUP;
}

}  // namespace

int runOnMachines(const MachinesRun& settings, const JobStore& store,
                  const std::vector<JobRecord>& table, const BatchPlan& plan, int lock) {
    RemoteFolders folders(store);
    std::vector<PendingJob> pending = pendingJobs(store, table, plan);
    if (pending.empty())
        return 0;
    SshMasters masters(store.root() / "ssh", settings.ssh);
    std::vector<Machine> usable;
    int slots = 0;
    int stopped = 0;
    for (const auto& machine : readMachines(fileText(settings.sshLoginFile))) {
        std::string why;
        // ":" is parallel's name for this machine, which needs no connection.
        int status = machine.login == ":" ? 0 : masters.open(machine, why);
        if (stoppedBySignal(status)) {
            stopped = status;
            break;
        }
        if (status != 0) {
            std::cerr << "fractint-render: " << machine.login << " left out of the run: " << why
                      << "\n";
            continue;
        }
        usable.push_back(machine);
        // Slots here only size the groups. With -j 4, a list of ":" without a number and a remote
        // machine with 8 slots gives 12; a remote machine that names none counts as 1.
        int own = machine.login == ":" && settings.jobs > 0 ? settings.jobs : 1;
        slots += machine.slots > 0 ? machine.slots : own;
    }

    int perJob = settings.perJob > 0 ? settings.perJob
                                     : picturesPerJob(static_cast<int>(pending.size()), slots);
    // The groups must be on disk before moveSharedIntoBase goes through their folders.
    stageGroups(store, table, formGroups(pending, perJob), pending);
    // Shared files go once to each machine, into a folder of this run's own.
    const std::string remoteBase =
        ".parallel/tmp/fractint-render-" + thisHost() + "-" + std::to_string(getpid());
    std::ofstream(store.root() / "remote.base") << remoteBase << '\n';
    bool anyShared = moveSharedIntoBase(folders.groups, folders.base) > 0;
    std::vector<Machine> sent;
    for (const auto& machine : usable) {
        std::string why;
        int status = 0;
        // Without shared files, or once stopped, nothing is sent and the status stays 0, so the
        // machine still joins `sent`.
        if (machine.login != ":" && anyShared && !stopped) {
            status = masters.run(machine, "mkdir -p -- " + remoteBase, why);
            if (status == 0)
                status = masters.send(machine, folders.base, remoteBase, why);
        }
        if (stoppedBySignal(status))
            stopped = status;
        if (status == 0)
            sent.push_back(machine);
        else if (!stopped)
            std::cerr << "fractint-render: " << machine.login
                      << " left out of the run: the shared files could not be sent: " << why
                      << "\n";
    }
    if (sent.empty() && !stopped) {
        std::cerr << "fractint-render: no machine of " << settings.sshLoginFile
                  << " can be reached: the pictures are made here\n";
        // With ":" alone, `elsewhere` below is false and the groups run in place, without
        // transfers.
        sent.push_back({0, settings.jobs, "", ":"});
    }

    int status = stopped;
    if (!stopped) {
        fs::path machinesFile = store.root() / "remote.machines";
        std::ofstream lines(machinesFile);
        for (const auto& machine : sent)
            lines << machineLine(machine, masters.commandFor(machine)) << '\n';
        // Closed now so that the buffered lines are in the file when parallel reads it.
        lines.close();
        std::vector<std::string> command{
            "parallel",       "--will-cite",        "--halt",    "never",
            "--joblog",       folders.log.string(), "--retries", kGroupTries,
            "--sshloginfile", machinesFile.string()};
        bool elsewhere = std::any_of(sent.begin(), sent.end(),
                                     [](const Machine& machine) { return machine.login != ":"; });
        // Each line of the list is a group's folder: it is sent, returned and then removed from
        // the machine, in a working folder parallel makes for the job.
        if (elsewhere)
            command.insert(command.end(), {"--transferfile", "{}", "--return", "{}", "--cleanup",
                                           "--workdir", "..."});
        if (settings.jobs > 0)
            command.insert(command.end(), {"-j", std::to_string(settings.jobs)});
        if (settings.bar)
            command.push_back("--bar");
        command.insert(command.end(), {"-a", folders.list.string()});
        command.insert(command.end(), settings.groupCall.begin(), settings.groupCall.end());
        // parallel's own options end where groupCall begins; these belong to the called command.
        // --tries repeats a picture, while --retries above repeats a whole group.
        command.insert(command.end(), {"--base", remoteBase, "--here", store.root().string(),
                                       "--tries", std::to_string(settings.tries), "{}"});
        status = runGuarded(command, store.root().string(), lock);
    }
    for (const auto& machine : sent) {
        std::string why;
        if (machine.login != ":" && anyShared)
            masters.run(machine, "rm -rf -- " + remoteBase, why);
    }
    masters.close();
    // Also done after a stop, so that groups already back are not rendered again.
    collectGroups(store);
    return status;
}

}  // namespace render
