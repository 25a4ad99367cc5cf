// The DOS text reader on any file: no line holds a line end or a Ctrl-Z, no
// line is longer than asked, and the reading ends.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz_check.h"
#include "platform/dos_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = "/tmp/text_file_fuzz." + std::to_string(getpid()) + ".PAR";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    FUZZ_CHECK(file != nullptr);
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    platform::DosTextReader reader;
    FUZZ_CHECK(reader.open(path) == 0);
    std::string line;
    std::size_t lines = 0;
    while (reader.readLine(line, 80)) {
        FUZZ_CHECK(line.size() <= 80);
        FUZZ_CHECK(line.find_first_of("\r\n\x1a") == std::string::npos);
        FUZZ_CHECK(++lines <= size);
    }
    reader.close();
    return 0;
}
