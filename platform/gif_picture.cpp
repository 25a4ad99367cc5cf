/*
 * Judges a saved GIF by its two ends, without decoding what lies between. wholeGifIn resolves a
 * folder and DOS name to a host path, then leaves the verdict to isWholeGif.
 */
#include "platform/gif_picture.h"

#include "platform/host_file.h"
#include "platform/host_paths.h"

namespace platform {

namespace {

constexpr std::size_t kHeaderSize = 10;  // signature (6), logical screen width and height
constexpr char kTrailer = 0x3b;

// The low byte comes first: 0x40 0x01 gives 64 + 256 = 320.
int littleEndianWord(const unsigned char* bytes) {
    return bytes[0] | bytes[1] << 8;
}

}  // namespace

bool isWholeGif(const std::string& hostPath, std::optional<VideoSize> expectedSize) {
    int error = 0;
    const int fd = host_file::open(hostPath, host_file::Mode::Read, error);
    if (fd < 0)
        return false;
    unsigned char header[kHeaderSize];
    char last = 0;
    const std::optional<std::uint64_t> size = host_file::size(fd);
    // The size test must come first: it keeps *size - 1 from wrapping on an empty file and puts
    // the last byte past the header. A short read counts as failure.
    const bool read = size && *size > kHeaderSize &&
                      host_file::readAt(fd, reinterpret_cast<char*>(header), kHeaderSize, 0) ==
                          static_cast<long long>(kHeaderSize) &&
                      host_file::readAt(fd, &last, 1, *size - 1) == 1;
    // Closed before the verdict, so the returns below need no cleanup.
    host_file::close(fd);
    if (!read || last != kTrailer)
        return false;
    const std::string_view signature(reinterpret_cast<const char*>(header), 6);
    if (signature != "GIF87a" && signature != "GIF89a")
        return false;
    return !expectedSize || (littleEndianWord(header + 6) == expectedSize->width &&
                             littleEndianWord(header + 8) == expectedSize->height);
}

bool wholeGifIn(const std::string& folder, std::string_view dosName,
                std::optional<VideoSize> expectedSize) {
    const std::optional<std::string> file = regularFileIn(folder, dosName);
    return file && isWholeGif(*file, expectedSize);
}

}  // namespace platform
