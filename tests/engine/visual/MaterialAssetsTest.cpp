/*
 * Loads materials through the asset database from JSON files written to a temporary folder, one
 * well formed and one cut short. The process id in the folder name keeps parallel runs apart.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/asset/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/visual/Material.h"
#include "engine/visual/VisualComponents.h"

namespace {

TEST(MaterialAssets, MaterialFilesLoadByNameAndMalformedOnesAreLoggedAsMissing) {
    const auto root = std::filesystem::temp_directory_path() / ("vortane-materials-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "Materials");
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything loads it.
    std::ofstream(root / "Materials/Zombie.json") << R"({"colors": {"_Color": "#FF0000"}, "textures": {"_MainTex": "Skin"}})";
    std::ofstream(root / "Materials/Broken.json") << "{";
    engine::AssetDatabase db(root);
    engine::registerVisualAssetTypes(db);

    auto zombie = db.load<engine::Material>("Materials/Zombie");
    ASSERT_TRUE(zombie);
    EXPECT_EQ(zombie->mainColor(), engine::Color::red());
    EXPECT_EQ(zombie->mainTexture().name, "Skin");
    EXPECT_EQ(zombie->name(), "Materials/Zombie");

    // Must exist before the load whose log line it is to catch.
    engine::LogCapture log;
    EXPECT_FALSE(db.load<engine::Material>("Materials/Broken"));
    EXPECT_TRUE(log.contains("Materials/Broken is malformed"));
    std::filesystem::remove_all(root);
}

}  // namespace
