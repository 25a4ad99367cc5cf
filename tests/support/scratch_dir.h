// A scratch folder that a test works in, made current for its lifetime.
#pragma once

#include <filesystem>
#include <random>
#include <string>

#include "platform/directory_cache.h"
#include "support/files.h"

class ScratchDir {
  public:
    ScratchDir() {
        // A new folder of a random name (mkdtemp is not on every system).
        std::random_device random;
        do {
            path_ = std::filesystem::temp_directory_path() /
                    ("dostest." + std::to_string(random() % 1000000000u));
        } while (!std::filesystem::create_directory(path_));
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
        platform::resetDirectoryCache();
    }
    ~ScratchDir() {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(path_);
        platform::resetDirectoryCache();
    }
    static void write(const std::string& name, const std::string& bytes) {
        testsupport::writeBytes(name, bytes);
    }
    static std::string read(const std::string& name) { return testsupport::readBytes(name); }

  private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};
