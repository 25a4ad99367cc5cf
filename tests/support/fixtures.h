// The fixtures of tests/fixtures: real PAR and SSTOOLS.INI files (see
// SOURCES.md there), named by their path below that folder ("par/3d3.par").
#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

std::filesystem::path fixturePath(const std::string& relative);
std::string fixtureBytes(const std::string& relative);
// A copy of the fixture in the current folder under the name `as`.
void copyFixture(const std::string& relative, const std::filesystem::path& as);

}  // namespace testsupport
