// Every level scene's components have their references bound: each object, component, sprite,
// material or template field a component declares points at something once the scene is read
// with the shipped content. The battle code looks its widgets up through these references and
// quietly skips what is missing (a special level with an unbound objective shows no bar, icon or
// clock), so an unbound one is only seen on screen; this table finds it first. Only the engine's
// widgets may leave a reference empty, where empty has a meaning of its own (an image without a
// sprite is a plain rectangle); those are listed with it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimTypes.h"
#include "engine/asset/AssetDatabase.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/FileIO.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/scene/SceneDocument.h"
#include "engine/ui/SpriteAssets.h"
#include "engine/ui/UiMaterialAssets.h"
#include "engine/ui/UiSystem.h"
#include "engine/visual/VisualComponents.h"
#include "game/battle/BattleComponents.h"
#include "game/core/Components.h"

namespace {

// "Component.field" of the engine's widgets whose empty reference is a choice of its own: every
// reference of the game's components must be bound.
const std::map<std::string, std::string> kEmptyMeansNone = {
    {"Image.sprite", "a plain rectangle of the image's colour"},
    {"Image.material", "the default UI material"},
    {"MeshRenderer.mesh", "the primitive shape the renderer draws instead"},
    {"ParticleSystem.material", "the default particle material"},
    {"ScrollRect.horizontalScrollbar", "a list without scroll bars"},
    {"ScrollRect.verticalScrollbar", "a list without scroll bars"},
};

// Each unbound reference as "Object/path Component.field" (an array's element with its index).
void collectUnbound(const engine::Json& object, const std::string& where, std::vector<std::string>& out) {
    const std::string here = where + "/" + object.value("name", std::string("?"));
    if (object.contains("components"))
        for (const engine::Json& component : object["components"]) {
            const std::string type = component.value("type", std::string("?"));
            if (!component.contains("fields")) continue;
            for (const auto& [name, value] : component["fields"].items()) {
                if (kEmptyMeansNone.contains(type + "." + name)) continue;
                if (value.is_null()) out.push_back(here + " " + type + "." + name);
                if (value.is_array())
                    for (std::size_t i = 0; i < value.size(); ++i)
                        if (value[i].is_null()) out.push_back(here + " " + type + "." + name + "[" + std::to_string(i) + "]");
            }
        }
    if (object.contains("children"))
        for (const engine::Json& child : object["children"]) collectUnbound(child, here, out);
}

class LevelSceneReferencesTest : public testing::TestWithParam<std::string> {
protected:
    static void SetUpTestSuite() {
        engine::UiSystem::registerComponentTypes();
        engine::registerVisualComponents();
        engine::registerPhysicsComponents();
        registerCoreComponents();
        registerBattleComponents();
    }
};

TEST_P(LevelSceneReferencesTest, EveryReferenceOfEveryComponentIsBound) {
    const std::filesystem::path content(VORTANE_CONTENT_DIR);
    engine::AssetDatabase assets(content / "Resources");
    engine::registerVisualAssetTypes(assets);
    engine::registerSpriteAssets(assets);
    engine::registerUiMaterialAssets(assets);
    engine::registerAnimTypes(assets);
    engine::registerAudioTypes(assets);
    const auto text = engine::fileio::readAll(content / ("Scenes/" + GetParam() + ".json"));
    ASSERT_TRUE(text);
    const auto doc = engine::parseJson(*text);
    ASSERT_TRUE(doc && doc->contains("objects"));

    engine::LogCapture log;
    const auto roots = engine::buildObjects((*doc)["objects"], &assets, GetParam());
    for (const auto& line : log.lines) ADD_FAILURE() << "reading the scene: " << line.text;
    std::vector<const engine::Object*> pointers;
    for (const auto& root : roots) pointers.push_back(root.get());
    const engine::Json saved = engine::saveObjects(pointers);

    std::vector<std::string> unbound;
    for (const engine::Json& root : saved) collectUnbound(root, "", unbound);
    for (const std::string& field : unbound) ADD_FAILURE() << field << " is not bound";
    // The listed exceptions stay true: each is a reference some component of the scene declares.
    std::set<std::string> declared;
    const std::function<void(const engine::Json&)> gather = [&](const engine::Json& object) {
        if (object.contains("components"))
            for (const engine::Json& c : object["components"])
                if (c.contains("fields"))
                    for (const auto& [name, value] : c["fields"].items()) declared.insert(c.value("type", std::string()) + "." + name);
        if (object.contains("children"))
            for (const engine::Json& child : object["children"]) gather(child);
    };
    for (const engine::Json& root : saved) gather(root);
    for (const auto& [field, why] : kEmptyMeansNone) EXPECT_TRUE(declared.contains(field)) << field << " (" << why << ")";
}

// The level scenes the content holds (Scenes/Level_*.json), by name.
std::vector<std::string> levelScenes() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(VORTANE_CONTENT_DIR) / "Scenes")) {
        const std::string stem = entry.path().stem().string();
        if (stem.rfind("Level_", 0) == 0 && entry.path().extension() == ".json") names.push_back(stem);
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(LevelSceneReferences, TheContentHoldsTheFiveLevelScenes) { EXPECT_EQ(levelScenes().size(), 5u); }

INSTANTIATE_TEST_SUITE_P(LevelScenes, LevelSceneReferencesTest, testing::ValuesIn(levelScenes()),
                         [](const auto& info) { return info.param; });

}  // namespace
