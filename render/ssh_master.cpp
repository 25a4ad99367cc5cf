#include "render/ssh_master.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "render/child_process.h"

namespace fs = std::filesystem;

namespace render {

namespace {

// A master that no ssh of the run uses any more ends after this long: the
// backstop for a runner killed before it could close its connections.
constexpr const char* kPersistSeconds = "60";

// The longest socket path the kernel takes is 107 bytes; ssh adds a
// suffix of 17 while it makes the socket, and the socket's name is the
// machine's place in the file.
constexpr std::size_t kLongestSocketFolder = 80;

std::vector<std::string> blankSeparated(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// Only characters that a shell (GNU parallel's, rsync's -e) takes as they are.
bool plainPath(const std::string& path) {
    for (char c : path) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                     c == '/' || c == '.' || c == '_' || c == '-';
        if (!plain)
            return false;
    }
    return true;
}

std::string lastLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line, last;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            last = line;
    }
    return last;
}

}  // namespace

std::vector<Machine> readMachines(const std::string& text) {
    std::vector<Machine> machines;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> words = blankSeparated(line);
        if (words.empty() || words[0][0] == '#')
            continue;
        Machine machine;
        std::string& first = words[0];
        if (auto slash = first.find('/'); slash != std::string::npos && slash > 0) {
            int slots = 0;
            auto [end, error] = std::from_chars(first.data(), first.data() + slash, slots);
            if (error == std::errc() && end == first.data() + slash && slots > 0) {
                machine.slots = slots;
                first.erase(0, slash + 1);
            }
        }
        machine.number = static_cast<int>(machines.size()) + 1;
        machine.login = words.back();
        words.pop_back();
        for (const auto& word : words)
            machine.command += (machine.command.empty() ? "" : " ") + word;
        machines.push_back(machine);
    }
    return machines;
}

std::string machineLine(const Machine& machine, const std::string& sshCommand) {
    std::string line = machine.slots > 0 ? std::to_string(machine.slots) + "/" : "";
    if (machine.login != ":")
        line += sshCommand + " ";
    return line + machine.login;
}

SshMasters::SshMasters(const fs::path& socketFolder, const std::string& ssh)
    : folder_(socketFolder), ssh_(ssh.empty() ? "ssh" : ssh) {
    if (folder_.string().size() > kLongestSocketFolder || !plainPath(folder_.string())) {
        char pattern[] = "/tmp/fractint-render-ssh.XXXXXX";
        if (!mkdtemp(pattern))
            throw std::runtime_error("cannot make a folder for the ssh connections in /tmp");
        folder_ = pattern;
        ownFolder_ = true;
    } else {
        fs::create_directories(folder_);
        fs::permissions(folder_, fs::perms::owner_all);
    }
}

SshMasters::~SshMasters() {
    close();
}

std::string SshMasters::commandFor(const Machine& machine) const {
    // Options given first win in ssh: the user's own come before these.
    return (machine.command.empty() ? ssh_ : machine.command) +
           " -o ControlMaster=auto -o ControlPath=" +
           (folder_ / std::to_string(machine.number)).string() +
           " -o ControlPersist=" + kPersistSeconds +
           " -o ConnectTimeout=20 -o ServerAliveInterval=10 -o ServerAliveCountMax=3";
}

int SshMasters::runLogged(const std::vector<std::string>& words, std::string& why) const {
    // ssh's own words go into a file: a master left in the background holds
    // what it was given, which a pipe would wait for.
    fs::path log = folder_ / "last-words";
    std::vector<std::string> call{"sh", "-c", "exec \"$@\" 2>\"$0\" </dev/null", log.string()};
    call.insert(call.end(), words.begin(), words.end());
    int status = runChild(call, "", ChildOutput::Hidden);
    why = status == 0 ? "" : lastLine(log);
    fs::remove(log);
    return status;
}

int SshMasters::open(const Machine& machine, std::string& why) {
    std::vector<std::string> words = blankSeparated(commandFor(machine));
    words.insert(words.end(), {machine.login, "true"});
    int status = runLogged(words, why);
    if (status == 0)
        opened_.push_back(machine);
    return status;
}

int SshMasters::run(const Machine& machine, const std::string& command, std::string& why) const {
    std::vector<std::string> words = blankSeparated(commandFor(machine));
    words.insert(words.end(), {machine.login, command});
    return runLogged(words, why);
}

int SshMasters::send(const Machine& machine, const fs::path& from, const std::string& to,
                     std::string& why) const {
    return runLogged({"rsync", "-rlDz", "-e", commandFor(machine), from.string() + "/",
                      machine.login + ":" + to + "/"},
                     why);
}

void SshMasters::close() {
    std::string why;
    for (const auto& machine : opened_) {
        std::vector<std::string> words = blankSeparated(commandFor(machine));
        words.insert(words.end(), {"-O", "exit", machine.login});
        runLogged(words, why);
    }
    opened_.clear();
    // Masters that parallel's ssh made again, or a killed run left.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder_, error)) {
        if (entry.is_socket(error))
            runLogged({"ssh", "-o", "ControlPath=" + entry.path().string(), "-O", "exit", "x"},
                      why);
    }
    if (ownFolder_)
        fs::remove_all(folder_, error);
}

}  // namespace render
