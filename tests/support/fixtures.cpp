/*
 * Resolves names against the compiled-in TEST_FIXTURES_DIR; copyFixture throws when the fixture is
 * absent or the target name already exists.
 */
#include "support/fixtures.h"

#include "support/files.h"

namespace testsupport {

std::filesystem::path fixturePath(const std::string& relative) {
    return std::filesystem::path(TEST_FIXTURES_DIR) / relative;
}

std::string fixtureBytes(const std::string& relative) {
    return readBytes(fixturePath(relative));
}

void copyFixture(const std::string& relative, const std::filesystem::path& as) {
    std::filesystem::copy_file(fixturePath(relative), as);
}

}  // namespace testsupport
