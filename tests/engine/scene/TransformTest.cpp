#include <gtest/gtest.h>

#include <string>

#include "engine/scene/World.h"

namespace {

// A rig like an enemy model's: the gun sits under a hand bone several levels down, and a second
// "Bone001" without a gun comes earlier in the walk.
class TransformFindTest : public testing::Test {
protected:
    engine::Transform& add(const std::string& name, engine::Transform& parent) {
        return world.createObject(name, &parent)->transform();
    }
    engine::World world;
    engine::Transform& root = world.createObject("Enemy")->transform();
    engine::Transform& hips = add("Bip001", root);
    engine::Transform& spare = add("Bone001", add("Tail", root));  // no AK47 below it
    engine::Transform& hand = add("Bip001 R Hand", add("Bip001 R Forearm", add("Bip001 Spine", hips)));
    engine::Transform& bone = add("Bone001", hand);
    engine::Transform& gun = add("AK47", bone);
    engine::Transform& sight = add("Sight", gun);
};

TEST_F(TransformFindTest, FindDeepStartsThePathAnywhereBelowWhereFindNeedsItFromTheTop) {
    struct Case {
        const char* path;
        engine::Transform* deep;
        engine::Transform* fromTop;
    };
    const Case cases[] = {
        {"Bone001/AK47", &gun, nullptr},
        {"Bone001/AK47/Sight", &sight, nullptr},
        {"AK47/Sight", &sight, nullptr},
        {"Bone001", &spare, nullptr},  // the nearest level first: Tail/Bone001 is two down, the hand's five
        {"Sight", &sight, nullptr},
        {"Bip001/Bip001 Spine", hips.find("Bip001 Spine"), hips.find("Bip001 Spine")},
        {"/Bone001/AK47/", &gun, nullptr},
        {"Bone001/M4", nullptr, nullptr},
        {"Enemy", nullptr, nullptr},  // the transform itself is not below itself
        {"", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(root.findDeep(c.path), c.deep) << c.path;
        EXPECT_EQ(root.find(c.path), c.fromTop) << c.path;
    }
    EXPECT_EQ(hand.findDeep("AK47/Sight"), &sight);
    EXPECT_EQ(gun.findDeep("Bone001"), nullptr);  // never looks above
}

}  // namespace
