// The other machines of an --sshloginfile, and one ssh connection to each
// for the whole run: OpenSSH's ControlMaster, its socket in the run's
// folder, which every ssh and rsync of the run (GNU parallel's, the base
// files') shares instead of paying for a connection of its own. The
// connections are closed when the run ends; ControlPersist ends a master
// that nothing uses any more, should the runner be killed outright.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace render {

struct Machine {
    int number = 0;       // its place in the file: its connection's socket
    int slots = 0;        // the N of N/LOGIN; 0: GNU parallel asks the machine
    std::string command;  // the line's own ssh command, or "" for --ssh's
    std::string login;    // [USER@]HOST, or ":" for this machine
};

// The machines of an --sshloginfile's text, in its order: "N/LOGIN",
// "LOGIN" or "N/SSH-COMMAND LOGIN" a line; empty lines and "#" comments
// are skipped.
std::vector<Machine> readMachines(const std::string& text);

// A machine as a line of GNU parallel's --sshloginfile, with its own ssh
// command (this machine, ":", without).
std::string machineLine(const Machine& machine, const std::string& sshCommand);

class SshMasters {
  public:
    // `ssh` is the user's --ssh command ("" for ssh); the sockets go into
    // `socketFolder`, or into a private folder under /tmp when its path is
    // too long for a socket or holds characters a shell would read.
    SshMasters(const std::filesystem::path& socketFolder, const std::string& ssh);
    ~SshMasters();
    SshMasters(const SshMasters&) = delete;
    SshMasters& operator=(const SshMasters&) = delete;

    // The ssh command for `machine` with the shared connection's options.
    std::string commandFor(const Machine& machine) const;

    // Opens the machine's connection (the user's ssh may ask for a password
    // here, once). Answers ssh's status: 0 when it is open; otherwise `why`
    // holds ssh's last words (128 + N when signal N stopped it).
    int open(const Machine& machine, std::string& why);

    // Runs `words` (one shell line there) on the machine over its connection.
    int run(const Machine& machine, const std::string& words, std::string& why) const;

    // Sends the contents of the local folder `from` into the folder `to`
    // (relative to the login's home) with rsync over the connection.
    int send(const Machine& machine, const std::filesystem::path& from, const std::string& to,
             std::string& why) const;

    // Closes every connection opened, and any a killed run left in the
    // socket folder.
    void close();

  private:
    int runLogged(const std::vector<std::string>& words, std::string& why) const;

    std::filesystem::path folder_;
    bool ownFolder_ = false;  // a private folder under /tmp, removed at the end
    std::string ssh_;
    std::vector<Machine> opened_;
};

}  // namespace render
