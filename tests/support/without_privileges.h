// Runs a test's body as an ordinary user meets the disk: a write-protected
// file refuses writes, a file without read permission cannot be read. Where
// the tests run as root (as CI does), the body runs in a child process that
// has given up every power root holds over files and processes (all
// capabilities, for itself and every program it starts), keeping root's user
// number so that the build folder and the scratch folder stay reachable
// wherever the checkout lies. Elsewhere it runs in the test's own process.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#ifndef _WIN32
#include <unistd.h>
#endif
#ifdef __linux__
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#endif

namespace testsupport {

#ifdef __linux__
// Drops every capability from the bounding set (so a program started later
// gains none back) and then from this process. True when all went.
inline bool dropAllCapabilities() {
    for (int capability = 0; prctl(PR_CAPBSET_READ, capability) >= 0; ++capability) {
        if (prctl(PR_CAPBSET_DROP, capability) != 0)
            return false;
    }
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3]{};
    return syscall(SYS_capset, &header, none) == 0;
}
#endif

inline void runWithoutPrivileges(const std::function<void()>& body) {
#ifdef _WIN32
    body();  // the Windows tests run under Wine, as the user who started them
#else
    if (geteuid() != 0) {
        body();
        return;
    }
#ifdef __linux__
    std::fflush(stdout);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (!dropAllCapabilities()) {
            std::perror("giving up root's capabilities");
            _exit(2);
        }
        body();
        std::fflush(stdout);
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the body without root's capabilities failed (its messages are above)";
#else
    GTEST_SKIP() << "running as root, and this system offers no way here to give up root's powers";
#endif
#endif
}

}  // namespace testsupport
