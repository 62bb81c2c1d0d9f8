/*
 * Checks the path from JSON files on disk to running components: an asset database over a scratch
 * directory supplies a controller and a clip, and a scene document names them in its component
 * fields.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/asset/AssetDatabase.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/World.h"

namespace {

// The directories come first because ofstream does not create them. The temporary stream closes at
// the end of the statement, so the text is on disk before the database reads it.
void write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

TEST(AnimTypesTest, SceneDocumentsGetControllersAndClipsFromTheDatabase) {
    const auto dir = std::filesystem::path(VORTANE_BINARY_DIR) / "anim-types-test";
    write(dir / "Animators/Gun.json", R"({"states": [{"name": "Taiqiqiang", "length": 0.5}, {"name": "Daiji", "loop": true}],
        "transitions": [{"from": "Taiqiqiang", "to": "Daiji", "hasExitTime": true}]})");
    write(dir / "Clips/Enemy/Walk.json", R"({"length": 1.0, "wrapMode": "loop"})");
    engine::AssetDatabase db(dir);
    engine::registerAnimTypes(db);

    engine::World world;
    // The resolver is set before the scene loads, so the asset names in its fields can be looked
    // up.
    world.setAssetResolver(&db);
    engine::SceneDocument doc;
    doc.name = "Battle";
    doc.json = engine::Json::parse(R"({"objects": [{"name": "Rig", "components": [
        {"type": "Animator", "fields": {"controller": "Animators/Gun"}},
        {"type": "Animation", "fields": {"clips": ["Clips/Enemy/Walk"], "clip": "Clips/Enemy/Walk"}}]}]})");
    ASSERT_TRUE(world.replaceScene(doc));
    // One frame of 1/60 s is far short of the 0.5 s state, so its exit transition cannot have been
    // taken.
    world.step(1.0 / 60.0);

    engine::Object* rig = world.find("Rig");
    ASSERT_NE(rig, nullptr);
    auto* animator = rig->getComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->currentStateInfo().isName("Taiqiqiang"));
    auto* animation = rig->getComponent<engine::Animation>();
    ASSERT_NE(animation, nullptr);
    EXPECT_TRUE(animation->isPlaying("Walk"));  // named after the clip, played automatically
    EXPECT_EQ(animation->clipCount(), 1);
}

}  // namespace
