#pragma once
// Process-wide set-up for every test program: quiet logs unless a test captures them.

#include <gtest/gtest.h>

namespace vortane::test {

class TestEnvironment final : public testing::Environment {
public:
    void SetUp() override;
};

}  // namespace vortane::test
