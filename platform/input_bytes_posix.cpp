#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "input_bytes.h"

namespace platform::input_bytes {

bool waitFor(int fd, int timeoutMs) {
    pollfd descriptor{fd, POLLIN, 0};
    int ready = 0;
    do {
        ready = ::poll(&descriptor, 1, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

long long read(int fd, char* buffer, std::size_t size) {
    for (;;) {
        ssize_t got = ::read(fd, buffer, size);
        if (got < 0 && errno == EINTR)
            continue;
        return got;
    }
}

}  // namespace platform::input_bytes
