/*
 * Checks file reading and atomic writing on real files in a temporary folder for each test. Writes
 * must replace the target completely or leave it alone, with no stray files either way. Reads come
 * in two forms: readFile gives a status with a reason, while readAll gives just the bytes or
 * nothing. A test hook imitates open errors that are hard to cause on a real disk.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "tests/engine/core/TempFolder.h"

namespace {

namespace fileio = engine::fileio;

// The second version is shorter, so leftovers of the first would show. It holds a zero byte and
// 0xFF, with the length given explicitly, to prove that the bytes are not treated as text.
TEST(FileIO, WriteAtomicReplacesTheWholeFileAndLeavesNoTemporary) {
    vortane::test::TempFolder folder;
    const auto file = folder / "save.dat";
    const std::string binary("a\0b\xff", 4);
    ASSERT_TRUE(fileio::writeAtomic(file, "a much longer first version"));
    ASSERT_TRUE(fileio::writeAtomic(file, binary));
    EXPECT_EQ(fileio::readAll(file), binary);
    // The full listing of the folder would reveal a temporary file left behind.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"save.dat"});
}

TEST(FileIO, FailedRenameIsReportedAndCleanedUp) {
    vortane::test::TempFolder folder;
    std::filesystem::create_directories(folder / "taken" / "child");  // a non-empty folder can't be replaced
    engine::LogCapture log;
    EXPECT_FALSE(fileio::writeAtomic(folder / "taken", "x"));
    EXPECT_TRUE(log.contains("taken"));
    // The folder still stands under its name, and the temporary file is gone although the rename
    // failed.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"taken"});
}

TEST(FileIO, ReadAllGivesNothingForAMissingFileOrAFolder) {
    vortane::test::TempFolder folder;
    EXPECT_FALSE(fileio::readAll(folder / "missing").has_value());
    EXPECT_FALSE(fileio::readAll(folder.path()).has_value());
    // An empty file is a successful read of zero bytes and must stay distinct from nothing.
    ASSERT_TRUE(fileio::writeAtomic(folder / "empty", ""));
    EXPECT_EQ(fileio::readAll(folder / "empty"), std::string());
}

// A file of another kind under the name: reading must neither block (a FIFO without a writer) nor
// run forever (a device), and must say what it found.
struct OtherKindCase {
    std::string name;
    void (*make)(const std::filesystem::path& where);  // creates the entry; empty: use `existing`
    std::filesystem::path existing;
    std::string reason;
};

class FileIOOtherKindTest : public testing::TestWithParam<OtherKindCase> {};

TEST_P(FileIOOtherKindTest, IsReportedWithoutOpeningIt) {
    vortane::test::TempFolder folder;
    std::filesystem::path target = GetParam().existing;
    // A null function means that the entry exists on the system already, as /dev/zero does, and
    // nothing is created for it.
    if (GetParam().make) {
        target = folder / "entry";
        GetParam().make(target);
    }
    const fileio::ReadResult read = fileio::readFile(target);
    EXPECT_EQ(read.status, fileio::ReadStatus::NotRegular);
    EXPECT_NE(read.reason.find(GetParam().reason), std::string::npos) << read.reason;
    // The plain form has no room for a reason, so it reports such an entry as nothing.
    EXPECT_FALSE(fileio::readAll(target).has_value());
}

INSTANTIATE_TEST_SUITE_P(FileIO, FileIOOtherKindTest, testing::Values(
    OtherKindCase{"Fifo", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, {}, "a FIFO"},
    OtherKindCase{"Folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }, {}, "a folder"},
    OtherKindCase{"EndlessDevice", nullptr, "/dev/zero", "a device"}),
    [](const auto& info) { return info.param.name; });

int deniedOpen(const std::filesystem::path&) { return EACCES; }
int failingDisk(const std::filesystem::path&) { return EIO; }

TEST(FileIO, ReadFileTellsMissingFromUnopenable) {
    vortane::test::TempFolder folder;
    const auto file = folder / "prefs.json";
    EXPECT_EQ(fileio::readFile(folder / "missing").status, fileio::ReadStatus::Missing);
    // A missing parent folder counts as a missing file too, not as a failure.
    EXPECT_EQ(fileio::readFile(folder / "missing" / "below").status, fileio::ReadStatus::Missing);
    ASSERT_TRUE(fileio::writeAtomic(file, "{}"));

    for (auto [hook, reason] : {std::pair{&deniedOpen, "Permission denied"}, std::pair{&failingDisk, "Input/output error"}}) {
        fileio::setOpenHookForTests(hook);
        const fileio::ReadResult read = fileio::readFile(file);
        // The hook is shared state, so it is taken out right after the read, before any check and
        // before other reads.
        fileio::setOpenHookForTests(nullptr);
        EXPECT_EQ(read.status, fileio::ReadStatus::Failed);
        EXPECT_EQ(read.reason, reason);
    }
    // The same file reads normally once the hook is gone, so the failures above came from the hook
    // and not from the file.
    const fileio::ReadResult read = fileio::readFile(file);
    EXPECT_TRUE(read.ok());
    EXPECT_EQ(read.bytes, "{}");
}

TEST(FileIO, ReadFileOfAFileWithoutReadPermissionFails) {
    // Permission bits don't stop root from reading, so under root the expected failure would not
    // happen.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
    vortane::test::TempFolder folder;
    const auto file = folder / "locked";
    ASSERT_TRUE(fileio::writeAtomic(file, "{}"));
    ASSERT_EQ(::chmod(file.c_str(), 0), 0);
    // The result is kept and the permissions are put back before the checks look at it.
    const fileio::ReadResult read = fileio::readFile(file);
    ::chmod(file.c_str(), 0644);
    EXPECT_EQ(read.status, fileio::ReadStatus::Failed);
    EXPECT_EQ(read.reason, "Permission denied");
}

}  // namespace
