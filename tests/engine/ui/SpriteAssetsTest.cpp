/*
 * Writes small picture and JSON files into a temporary folder, registers the sprite loader on an
 * asset database rooted there, and checks the sprites that come back. Assets are loaded by name
 * without an extension, so a picture and a JSON description are reached in the same way. Bad input
 * is covered too: a wrong value keeps its default, while an unreadable file gives no sprite.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/asset/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAssets.h"

namespace {

// A PNG's signature and header chunk: all the loader reads of a picture.
std::string pngHeader(std::uint32_t width, std::uint32_t height) {
    // The length is passed explicitly because the literal contains zero bytes, at which a plain
    // string conversion would stop. Width and height follow with the highest byte first. With the
    // 5 bytes at the end they make up the 13 that the chunk announces.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>((v >> shift) & 0xFF));
    return bytes + std::string("\x08\x06\0\0\0", 5);
}

// The process id keeps test processes running side by side out of each other's files.
std::filesystem::path resourcesFolder() {
    return std::filesystem::temp_directory_path() / ("vortane-sprites-" + std::to_string(getpid()));
}

class SpriteAssetsTest : public testing::Test {
protected:
    void SetUp() override {
        // Clears anything left by an earlier run that ended before TearDown.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Icons");
        write("Icons/Coin.png", pngHeader(48, 32));
        write("Icons/Slot.json", R"({"texture": "Icons/Coin", "rect": [8, 0, 16, 16], "border": [4, 5, 6, 7],
                                     "pivot": [0, 1], "pixelsPerUnit": 50})");
        write("Icons/Odd.json", R"({"rect": "wide", "textureSize": [64, 64]})");
        write("Icons/Noise.json", "not a picture");
        engine::registerSpriteAssets(db);
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    void write(const std::string& name, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes are on file before
        // a load. The folder must already exist, since a stream does not create it.
        std::ofstream(root / name, std::ios::binary) << bytes;
    }
    std::shared_ptr<const engine::Sprite> load(const char* name) { return db.load<engine::Sprite>(name); }

    const std::filesystem::path root = resourcesFolder();
    engine::AssetDatabase db{resourcesFolder()};
};

TEST_F(SpriteAssetsTest, PicturesAndDescriptionsBecomeSpritesWithTheirTextureArea) {
    auto coin = load("Icons/Coin");
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->textureName(), "Icons/Coin");
    // The extra parentheses keep the macro from splitting the braced value at its commas.
    EXPECT_EQ(coin->rect(), (engine::UiRect{0, 0, 48, 32}));
    EXPECT_EQ(coin->uvRect(), (engine::UiRect{0, 0, 1, 1}));

    // The size of the texture it names comes from that picture's header.
    auto slot = load("Icons/Slot");
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->textureName(), "Icons/Coin");
    // The rect starts 8 px into a 48 x 32 picture and is 16 x 16, which gives 8/48, 16/48 and
    // 16/32 = 0.5.
    EXPECT_EQ(slot->uvRect(), (engine::UiRect{8.0f / 48, 0, 16.0f / 48, 0.5f}));
    EXPECT_EQ(slot->border(), engine::Vector4(4, 5, 6, 7));
    EXPECT_EQ(slot->pivot(), engine::Vector2(0, 1));
    EXPECT_EQ(slot->pixelsPerUnit(), 50.0f);

    // A bundle entry reads the same way.
    auto gem = db.fromJson("Sprite", engine::Json::parse(R"({"texture": "Atlas", "textureSize": [100, 50],
                                                              "rect": [50, 0, 50, 50]})"), "Gem");
    // This pointer only borrows the object, which gem keeps alive.
    auto* gemSprite = dynamic_cast<engine::Sprite*>(gem.get());
    ASSERT_TRUE(gemSprite);
    EXPECT_EQ(gemSprite->uvRect(), (engine::UiRect{0.5f, 0, 0.5f, 1}));
}

TEST_F(SpriteAssetsTest, BadValuesAreLoggedAndLeftAtTheirDefaults) {
    engine::LogCapture log;
    auto odd = load("Icons/Odd");
    ASSERT_TRUE(odd);
    EXPECT_TRUE(log.contains("\"rect\" must be 4 numbers"));
    // The unusable rect is dropped, but the valid textureSize beside it still counts, so the
    // sprite covers all 64 x 64. Naming no texture, it takes its own asset name.
    EXPECT_EQ(odd->rect(), (engine::UiRect{0, 0, 64, 64})) << "the whole texture";
    EXPECT_EQ(odd->textureName(), "Icons/Odd");

    EXPECT_FALSE(load("Icons/Noise"));
    EXPECT_TRUE(log.contains("neither a PNG nor JSON"));
}

}  // namespace
