// Checks the pictures in content/Resources (drawn by tools/artgen/artgen.py) as the game loads them
// through the asset database: every sprite a scene or template names is there, and the pictures
// whose size a screen relies on have it (native size after their pixels per unit, slice borders).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/asset/AssetDatabase.h"
#include "engine/core/Json.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAssets.h"

namespace {

// Every string value under `json` that names a picture of the game.
void collectSpriteNames(const engine::Json& json, std::set<std::string>& out) {
    if (json.is_string()) {
        const std::string& s = json.get_ref<const std::string&>();
        for (const char* prefix : {"Sprites/", "Levels/Pictures/", "Enemy/Shadow"})
            if (s.rfind(prefix, 0) == 0) out.insert(s);
    } else if (json.is_array() || json.is_object()) {
        for (const auto& item : json) collectSpriteNames(item, out);
    }
}

std::set<std::string> spritesTheDocumentsName() {
    std::set<std::string> names;
    const std::filesystem::path content = VORTANE_CONTENT_DIR;
    for (const auto& folder : {content / "Scenes", content / "Resources" / "Prefabs", content / "Resources" / "Panels"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            std::stringstream bytes;
            bytes << in.rdbuf();
            if (auto json = engine::parseJson(bytes.str())) collectSpriteNames(*json, names);
        }
    return names;
}

class SpriteContent : public testing::Test {
protected:
    void SetUp() override { engine::registerSpriteAssets(db); }
    engine::AssetDatabase db{VORTANE_CONTENT_DIR "/Resources"};
};

TEST_F(SpriteContent, EverySpriteTheScenesAndTemplatesNameLoads) {
    const std::set<std::string> names = spritesTheDocumentsName();
    // The boot scene's resource lists alone name 20 guns, 24 pieces, 7 skills and 5 level pictures.
    ASSERT_GT(names.size(), 60u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const auto sprite = db.load<engine::Sprite>(name);
        ASSERT_TRUE(sprite);
        EXPECT_GT(sprite->rect().width, 0.0f);
        EXPECT_GT(sprite->rect().height, 0.0f);
    }
}

TEST_F(SpriteContent, PicturesHaveTheSizesTheScreensCountOn) {
    struct Case {
        const char* name;
        float nativeWidth, nativeHeight;  // UI units, as an Image's native size makes them
        float texturePixels;              // the texture's width
        const char* why;
    };
    const Case cases[] = {
        {"Sprites/AK47", 128, 128, 128, "the results award shows a gun at 1.2 times native"},
        {"Sprites/Clip3", 64, 64, 128, "the award shows a piece at 3 times native, from twice the pixels"},
        {"Sprites/Box", 96, 96, 96, "the award shows the box at 1.5 times native"},
        {"Sprites/Emblem", 96, 96, 96, "the first screen shows it at native size"},
        {"Sprites/SettingOn", 120, 64, 120, "the settings rows lay the switch out 120 x 64"},
        {"Levels/Pictures/Level_Snow", 1120, 580, 1120, "the loading screen's picture frame"},
        {"Sprites/Battle/HitWarning", 128, 128, 128, "sliced over the whole battle screen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.why);
        const auto sprite = db.load<engine::Sprite>(c.name);
        ASSERT_TRUE(sprite);
        const float unit = 100.0f / sprite->pixelsPerUnit();
        EXPECT_FLOAT_EQ(sprite->rect().width * unit, c.nativeWidth);
        EXPECT_FLOAT_EQ(sprite->rect().height * unit, c.nativeHeight);
        EXPECT_FLOAT_EQ(sprite->rect().width, c.texturePixels);
    }
    // The warning's glowing edges keep their width however the screen stretches the frame.
    const auto warning = db.load<engine::Sprite>("Sprites/Battle/HitWarning");
    ASSERT_TRUE(warning);
    EXPECT_EQ(warning->border(), engine::Vector4(56.0f, 56.0f, 56.0f, 56.0f));
}

}  // namespace
