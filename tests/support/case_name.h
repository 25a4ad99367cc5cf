// The name of a parameterised test's case: its table's `name` field. The
// test is listed by it (".../OneFileYes"), the same on every build, so that
// `ctest -R` finds it and a failed case can be run again by name.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

struct CaseName {
    template <typename Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const {
        return std::string(info.param.name);
    }
};

}  // namespace testsupport
