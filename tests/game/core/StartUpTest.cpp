/*
 * Runs the game headless through engine::Application and judges it by its exit code and the save
 * left on disk. One test deciphers that save with the cipher from the content settings; the other
 * leaves out the data asset and expects start-up to fail. Both use a scratch folder that is
 * removed before and after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/FileIO.h"
#include "engine/core/Json.h"
#include "engine/core/Settings.h"
#include "engine/loop/Application.h"
#include "game/GameSetup.h"
#include "game/core/GameMananger.h"
#include "game/core/save/SaveCipher.h"
#include "game/core/save/StringEncryption.h"

namespace {

class StartUpTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        root = std::filesystem::temp_directory_path() / ("vortane-startup-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // Takes the command line by value and overwrites headless and dataDir, so a test sets only the
    // rest, such as frames or contentDir.
    int run(engine::CommandLine cl) {
        cl.headless = true;
        cl.dataDir = root / "data";
        engine::Application::Options options;
        options.defaultContentDir = VORTANE_CONTENT_DIR;
        options.setup = registerGame;
        engine::Application app(std::move(options));
        return app.run(cl);
    }
    std::filesystem::path root;
};

TEST_F(StartUpTest, FirstHeadlessRunLeavesOneLineOfCiphertextThatDecipheresToTheRecord) {
    engine::CommandLine cl;
    cl.frames = 60;
    ASSERT_EQ(run(cl), 0);
    auto text = engine::fileio::readAll(root / "data/XqData");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->find('\n'), std::string::npos);

    engine::Settings settings;
    std::string error;
    ASSERT_TRUE(settings.mergeFile(std::filesystem::path(VORTANE_CONTENT_DIR) / "settings.json", error)) << error;
    auto cipher = SaveCipher::FromSettings(settings, error);
    ASSERT_TRUE(cipher) << error;
    auto plain = StringEncryption::TryDecryptDES(*text, settings.getString("save.cipher_key"), cipher->iv);
    ASSERT_TRUE(plain);
    auto json = engine::parseJson(*plain);
    ASSERT_TRUE(json && json->is_object());
    // Pins the number of top-level keys, so adding or dropping a field of the record means
    // changing this count too.
    EXPECT_EQ(json->size(), 95u);
    EXPECT_TRUE(json->contains("__ADBoxOpenCount"));
}

TEST_F(StartUpTest, MissingDataAssetStopsStartUpWithAnError) {
    // A content folder with scenes but without the data asset.
    const auto content = root / "content";
    std::filesystem::create_directories(content / "Scenes");
    std::filesystem::copy(std::filesystem::path(VORTANE_CONTENT_DIR) / "Scenes", content / "Scenes",
                          std::filesystem::copy_options::recursive);
    std::filesystem::copy(std::filesystem::path(VORTANE_CONTENT_DIR) / "settings.json", content / "settings.json");
    engine::CommandLine cl;
    cl.frames = 10;
    cl.contentDir = content;
    EXPECT_EQ(run(cl), 1);
    // A start that fails must not leave a save behind.
    EXPECT_FALSE(std::filesystem::exists(root / "data/XqData"));
}

}  // namespace
