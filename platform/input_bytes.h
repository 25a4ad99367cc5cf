// The bytes of a program's input as the system hands them over: the one place
// that waits for input and reads it, interruptions by signals taken care of.
#pragma once

#include <cstddef>

namespace platform {

// The program's standard input, where the keys and the answers come from.
inline constexpr int kStandardInput = 0;

enum class InputRead { Bytes, TimedOut, Ended };

// Waits at most timeoutMs for input on `fileDescriptor` (-1: as long as it
// takes), then reads what is there, at most `capacity` bytes, into `buffer`.
// `count` holds the number read for InputRead::Bytes.
InputRead readInputBytes(int fileDescriptor, char* buffer, std::size_t capacity, int timeoutMs,
                         std::size_t& count);

}  // namespace platform
