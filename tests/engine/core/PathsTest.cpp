/*
 * Runs defaultDataDir under chosen XDG_DATA_HOME and HOME values and compares the path it returns.
 * Both variables are set or unset for each case, so the caller's own environment can't decide the
 * result.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/Paths.h"

namespace {

// Restores one environment variable when the test ends.
class ScopedEnv {
public:
    // Copies the old value first, since setenv may invalidate the pointer getenv returned. A null
    // value unsets the variable, which is a different case from an empty one.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Not copied, so the name must outlive the guard; the literals passed here do.
    const char* name_;
    std::optional<std::string> old_;
};

struct DataDirCase {
    std::string name;
    const char* xdgDataHome;
    const char* home;
    std::string expected;
    friend void PrintTo(const DataDirCase& c, std::ostream* os) { *os << c.name; }
};

class DefaultDataDirTest : public testing::TestWithParam<DataDirCase> {};

TEST_P(DefaultDataDirTest, FollowsTheBaseDirectoryRules) {
    ScopedEnv xdg("XDG_DATA_HOME", GetParam().xdgDataHome);
    ScopedEnv home("HOME", GetParam().home);
    EXPECT_EQ(engine::Paths::defaultDataDir(), std::filesystem::path(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Paths, DefaultDataDirTest, testing::Values(
    DataDirCase{"XdgWins", "/xdg/data", "/home/p", "/xdg/data/vortane"},
    DataDirCase{"EmptyXdgIsIgnored", "", "/home/p", "/home/p/.local/share/vortane"},
    DataDirCase{"RelativeXdgIsIgnored", "rel/data", "/home/p", "/home/p/.local/share/vortane"},
    DataDirCase{"NoXdg", nullptr, "/home/p", "/home/p/.local/share/vortane"},
    DataDirCase{"NoHomeEither", nullptr, nullptr, "vortane-data"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
