// For the readers that take only files: a private scratch folder, made once
// per process (mkdtemp under TMPDIR) and removed when the process exits, and
// the console kept quiet. The targets that read the current folder work
// inside the scratch folder.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "fuzz_check.h"
#include "platform/directory_cache.h"

namespace fuzz {

class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fuzz.XXXXXX").string();
        FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr);
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// The process's scratch folder, made at the first call.
inline const std::filesystem::path& scratchFolder() {
    static const ScratchFolder folder;
    return folder.path();
}

// Makes the scratch folder the current one, once.
inline void workInScratchFolder() {
    static const bool entered = [] {
        std::filesystem::current_path(scratchFolder());
        return true;
    }();
    (void)entered;
}

// Writes the bytes into the file `name` of the scratch folder and returns its
// path; the kept folder listings learn of it.
inline std::string writeScratchFile(std::string_view name, std::string_view bytes) {
    const std::string path = (scratchFolder() / name).string();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    platform::resetDirectoryCache();
    return path;
}

inline std::string readScratchFile(std::string_view name) {
    std::ifstream in(scratchFolder() / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void removeScratchFile(std::string_view name) {
    std::error_code ignored;
    std::filesystem::remove(scratchFolder() / name, ignored);
    platform::resetDirectoryCache();
}

// The programs' screens and transcripts go nowhere and no key ever comes:
// stdout and stdin are /dev/null (libFuzzer reports on stderr).
inline void quietConsole() {
    static const bool done = [] {
        const int null = open("/dev/null", O_RDWR);
        FUZZ_CHECK(null >= 0);
        FUZZ_CHECK(dup2(null, STDIN_FILENO) >= 0 && dup2(null, STDOUT_FILENO) >= 0);
        close(null);
        return true;
    }();
    (void)done;
}

// The PAR scans: the input's first byte picks the settings, the rest is the
// text of FUZZ.PAR in the scratch folder, which the scan reads as the current
// one. Returns the text.
inline std::string_view writeParFile(const std::uint8_t* data, std::size_t size) {
    quietConsole();
    workInScratchFolder();
    const std::string_view parText(reinterpret_cast<const char*>(data + 1), size - 1);
    writeScratchFile("FUZZ.PAR", parText);
    return parText;
}

}  // namespace fuzz
