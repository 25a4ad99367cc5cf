// Bytes from an input (standard input or a pipe, by its descriptor): the one
// place that asks the system for them. A Windows console in line mode gives
// its characters as UTF-8 here, as a Unix terminal does.
#pragma once

#include <cstddef>

namespace platform::input_bytes {

// Waits up to `timeoutMs` for a byte or the end of the input; false when the
// time passed first.
bool waitFor(int fd, int timeoutMs);

// Reads what has come, waiting for at least one byte: the count, 0 at the
// end of the input, -1 on a failure.
long long read(int fd, char* buffer, std::size_t size);

}  // namespace platform::input_bytes
