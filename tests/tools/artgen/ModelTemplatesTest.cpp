// Checks the placeholder models in content/Resources/Models (written by tools/artgen/modelgen.py):
// every gun of the data asset and every enemy kind loads as a template through the asset
// database, is built from several coloured primitives, and guns carry their muzzle point.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/AnimTypes.h"
#include "engine/asset/AssetDatabase.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneDocument.h"
#include "engine/visual/MeshRenderer.h"
#include "engine/visual/VisualComponents.h"

namespace {

struct Model {
    std::string name;
    bool gun;
};

// The guns are taken from the data asset itself, so a gun row added without a model fails here.
std::vector<Model> models() {
    std::vector<Model> result;
    std::ifstream in(VORTANE_CONTENT_DIR "/Resources/AssetsBundle/Data.json");
    std::stringstream bytes;
    bytes << in.rdbuf();
    const engine::Json data = engine::parseJson(bytes.str()).value_or(engine::Json());
    if (data.is_object() && data.contains("gunData") && data["gunData"].is_array())
        for (const auto& row : data["gunData"])
            if (row.is_object() && row.contains("HeroesName") && row["HeroesName"].is_string())
                result.push_back({row["HeroesName"].get<std::string>(), true});
    for (const char* enemy : {"Zombie_Walker", "Zombie_Runner", "Zombie_Brute", "Zombie_Shield", "Zombie_Rocket", "Drone"})
        result.push_back({enemy, false});
    return result;
}

TEST(ModelTemplates, EveryGunAndEnemyLoadsAsColouredPrimitivesAndGunsHaveAMuzzle) {
    engine::registerVisualComponents();
    engine::AssetDatabase db(VORTANE_CONTENT_DIR "/Resources");
    engine::registerVisualAssetTypes(db);
    engine::registerAnimTypes(db);  // guns carry their animator and its controller
    const auto all = models();
    ASSERT_EQ(all.size(), 26u) << "expected the 20 guns of gunData and 6 enemy kinds";

    engine::LogCapture log;
    for (const auto& model : all) {
        SCOPED_TRACE(model.name);
        auto asset = db.load<engine::Template>("Models/" + model.name);
        ASSERT_TRUE(asset);
        const engine::Object& root = asset->root();
        EXPECT_EQ(root.name(), model.name);

        const auto renderers = root.getComponentsInChildren<engine::MeshRenderer>(true);
        EXPECT_GE(renderers.size(), 3u);
        for (const auto* renderer : renderers) {
            ASSERT_TRUE(renderer->sharedMaterial()) << renderer->object().name() << " has no material";
            EXPECT_TRUE(renderer->sharedMaterial()->hasProperty(engine::Material::kMainColor))
                << renderer->object().name() << " has no colour";
        }

        const engine::Object* firePoint = nullptr;
        float frontmost = -1e9f;
        for (const auto& child : root.children()) {
            if (child->name() == "FirePoint") firePoint = child.get();
            else frontmost = std::max(frontmost, child->transform().localPosition().z);
        }
        if (!model.gun) {
            EXPECT_FALSE(firePoint);
            continue;
        }
        ASSERT_TRUE(firePoint);
        EXPECT_TRUE(firePoint->components().empty());
        EXPECT_GT(firePoint->transform().localPosition().z, frontmost) << "the muzzle is not at the front";
    }
    for (const auto& line : log.lines)
        EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
}

// What a gun is made of, by the names of its parts and their colours: barrel, body, magazine and
// sight on every gun, a stock on every gun that has one (a pistol has none, a bullpup's is its
// body), the player's two hands; and no two guns look alike. Every detail culled with its part
// has a part above it to take the answer from.
TEST(ModelTemplates, EveryGunHasItsPartsAndHandsAndNoTwoLookAlike) {
    engine::registerVisualComponents();
    engine::AssetDatabase db(VORTANE_CONTENT_DIR "/Resources");
    engine::registerVisualAssetTypes(db);
    engine::registerAnimTypes(db);
    std::vector<std::string> looks;
    for (const auto& model : models()) {
        SCOPED_TRACE(model.name);
        auto asset = db.load<engine::Template>("Models/" + model.name);
        ASSERT_TRUE(asset);
        std::vector<std::string> names;
        std::string look;
        for (const auto* r : asset->root().getComponentsInChildren<engine::MeshRenderer>(true)) {
            names.push_back(r->object().name());
            look += r->object().name() + ":" + (r->sharedMaterial() ? r->sharedMaterial()->name() : "") + ";";
            if (!r->cullWithParent) continue;
            bool above = false;
            for (const engine::Object* o = r->object().parent(); o && !above; o = o->parent())
                above = o->getComponent<engine::Renderer>() != nullptr;
            EXPECT_TRUE(above) << r->object().name() << " is culled with a part it doesn't have";
        }
        if (!model.gun) continue;
        const auto has = [&](const char* n) { return std::find(names.begin(), names.end(), n) != names.end(); };
        for (const char* needed : {"Body", "Barrel", "Magazine", "Grip", "HandRight", "HandLeft", "SleeveRight", "SleeveLeft"})
            EXPECT_TRUE(has(needed)) << "no " << needed;
        EXPECT_TRUE(has("Sight") || has("Scope")) << "no sight";
        const bool pistol = has("Slide"), bullpup = model.name == "AUG" || model.name == "FNF2000";
        EXPECT_EQ(has("Stock"), !pistol && !bullpup);
        looks.push_back(look);
    }
    std::sort(looks.begin(), looks.end());
    EXPECT_EQ(std::adjacent_find(looks.begin(), looks.end()), looks.end()) << "two guns are made alike";
}

}  // namespace
