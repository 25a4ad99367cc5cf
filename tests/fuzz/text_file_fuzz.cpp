// The DOS text reader on any file: no line holds a line end or a Ctrl-Z, no
// line is longer than asked, the reading ends, and a reader with a buffer of
// a few bytes (the first byte of the input sets its size and the line length
// asked for) reads the very lines that one with the usual buffer reads, so
// that where the buffer ends never changes a line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_scratch.h"
#include "platform/dos_files.h"

namespace {

std::vector<std::string> linesRead(const std::string& path, std::size_t bufferSize,
                                   std::size_t maxLength, std::size_t fileSize) {
    platform::DosTextReader reader(bufferSize);
    FUZZ_CHECK(reader.open(path) == 0);
    std::vector<std::string> lines;
    std::string line;
    while (reader.readLine(line, maxLength)) {
        FUZZ_CHECK(line.size() <= maxLength);
        FUZZ_CHECK(line.find_first_of("\r\n\x1a") == std::string::npos);
        lines.push_back(line);
        FUZZ_CHECK(lines.size() <= fileSize + 1);
    }
    FUZZ_CHECK(line.empty() && reader.atEnd());
    FUZZ_CHECK(reader.close() == 0);
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::size_t smallBuffer = 1 + data[0] % 16;
    const std::size_t maxLength = 1 + data[0] / 16 * 20;  // 1 to 301
    const std::string_view file(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string path = fuzz::writeScratchFile("TEXT.PAR", file);

    const auto usual =
        linesRead(path, platform::DosTextReader::kDefaultBufferSize, maxLength, file.size());
    FUZZ_CHECK(linesRead(path, smallBuffer, maxLength, file.size()) == usual);
    return 0;
}
