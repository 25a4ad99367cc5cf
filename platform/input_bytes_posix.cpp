// readInputBytes on a POSIX system: poll for the wait, read for the bytes,
// each repeated when a signal interrupts it.
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/input_bytes.h"

namespace platform {

InputRead readInputBytes(int fileDescriptor, char* buffer, std::size_t capacity, int timeoutMs,
                         std::size_t& count) {
    count = 0;
    if (timeoutMs >= 0) {
        pollfd waitFor{fileDescriptor, POLLIN, 0};
        int ready = 0;
        do {
            ready = ::poll(&waitFor, 1, timeoutMs);
        } while (ready < 0 && errno == EINTR);
        if (ready <= 0)
            return InputRead::TimedOut;
    }
    ssize_t got = 0;
    do {
        got = ::read(fileDescriptor, buffer, capacity);
    } while (got < 0 && errno == EINTR);
    if (got <= 0)
        return InputRead::Ended;
    count = static_cast<std::size_t>(got);
    return InputRead::Bytes;
}

}  // namespace platform
