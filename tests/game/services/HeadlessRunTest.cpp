// The game program itself, headless and paced by the real clock, with the event server pointed at
// the local test server: the first scene's services ask for the configuration and the country.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/core/FileIO.h"
#include "tests/support/TestServer.h"

namespace {

class HeadlessRunTest : public vortane::test::TestServerTest {
protected:
    void SetUp() override {
        TestServerTest::SetUp();
        root = std::filesystem::temp_directory_path() / ("vortane-services-run-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
        TestServerTest::TearDown();
    }
    std::filesystem::path root;
};

TEST_F(HeadlessRunTest, StartSendsTheConfigurationDownloadAndTheCountryLookup) {
    const auto settings = root / "settings.json";
    {
        std::ofstream out(settings);
        out << R"({"servers": {"event": ")" << server.baseUrl() << R"("}})";
    }
    const std::string command = std::string("\"") + VORTANE_BINARY_DIR + "/vortane\" --headless --realtime --seconds 5 " +
                                "--settings \"" + settings.string() + "\" --data-dir \"" + (root / "data").string() +
                                "\" > \"" + (root / "out.txt").string() + "\" 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << engine::fileio::readAll(root / "out.txt").value_or("");

    const auto downloads = server.requestsTo("/event/game_configure/");
    ASSERT_EQ(downloads.size(), 1u);
    EXPECT_EQ(downloads[0].method, "POST");
    EXPECT_EQ(downloads[0].body, R"({"app_name":"自己项目名称"})");
    const auto lookups = server.requestsTo("/event/country/");
    ASSERT_EQ(lookups.size(), 1u);
    EXPECT_EQ(lookups[0].method, "GET");
    EXPECT_EQ(server.requests().size(), 2u) << "nothing else is sent at start";

    // The game's progress note goes to the log file in the data folder, not to the terminal.
    const std::string output = engine::fileio::readAll(root / "out.txt").value_or("");
    const std::string log = engine::fileio::readAll(root / "data" / "vortane.log").value_or("");
    EXPECT_NE(log.find("[chatter] _CrossPromoteOpenWave 5"), std::string::npos) << log;
    EXPECT_EQ(output.find("[chatter]"), std::string::npos) << output;
}

}  // namespace
