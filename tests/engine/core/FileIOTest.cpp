#include <gtest/gtest.h>

#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "tests/engine/core/TempFolder.h"

namespace {

namespace fileio = engine::fileio;

TEST(FileIO, WriteAtomicReplacesTheWholeFileAndLeavesNoTemporary) {
    vortane::test::TempFolder folder;
    const auto file = folder / "save.dat";
    const std::string binary("a\0b\xff", 4);
    ASSERT_TRUE(fileio::writeAtomic(file, "a much longer first version"));
    ASSERT_TRUE(fileio::writeAtomic(file, binary));
    EXPECT_EQ(fileio::readAll(file), binary);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"save.dat"});
}

TEST(FileIO, FailedRenameIsReportedAndCleanedUp) {
    vortane::test::TempFolder folder;
    std::filesystem::create_directories(folder / "taken" / "child");  // a non-empty folder can't be replaced
    engine::LogCapture log;
    EXPECT_FALSE(fileio::writeAtomic(folder / "taken", "x"));
    EXPECT_TRUE(log.contains("taken"));
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"taken"});
}

TEST(FileIO, ReadAllGivesNothingForAMissingFileOrAFolder) {
    vortane::test::TempFolder folder;
    EXPECT_FALSE(fileio::readAll(folder / "missing").has_value());
    EXPECT_FALSE(fileio::readAll(folder.path()).has_value());
    ASSERT_TRUE(fileio::writeAtomic(folder / "empty", ""));
    EXPECT_EQ(fileio::readAll(folder / "empty"), std::string());
}

}  // namespace
