// The generated gun templates (content/Resources/Models, from tools/artgen/modelgen.py) as the gun
// controller loads them from the shipped data asset: each is found by its HeroesName, named after
// its GunType, has its fire point, muzzle flash, light and animator, and reloads in its row's
// ReloadTime.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/AnimTypes.h"
#include "engine/asset/AssetDatabase.h"
#include "engine/visual/VisualComponents.h"
#include "game/core/MyGame.h"
#include "tests/game/battle/BattleFixture.h"

namespace battletest {
namespace {

// Runs the firing range fixture on shipped content, with one asset database serving all gun
// templates.
class GunContentTest : public FiringRangeTest {
protected:
    void SetUp() override {
        FiringRangeTest::SetUp();
        std::string error;
        ASSERT_TRUE(MyGame::Create(MyGame::DataAssetPath(std::filesystem::path(VORTANE_CONTENT_DIR) / "Resources"),
                                   "English", error))
            << error;
        // The component and asset types are registered before the first load below, because the
        // templates contain visual and animator parts.
        engine::registerVisualComponents();
        engine::registerVisualAssetTypes(assets);
        engine::registerAnimTypes(assets);
        ResourceMananger::Reset();
        for (const GunData& row : Data::SetGunData())
            ResourceMananger::AddWeaponPrefab(row.HeroesName, assets.load<engine::Template>("Models/" + row.HeroesName));
        ResourcesPool::Get(world).bulletpreffb = assets.load<engine::Template>("Models/Tracer");
    }
    engine::AssetDatabase assets{VORTANE_CONTENT_DIR "/Resources"};
};

// Every row goes through the same world in turn, as the gun in hand A.
TEST_F(GunContentTest, EveryGunLoadsWithItsMuzzleAndReloadsInItsReloadTime) {
    const std::vector<GunData> rows = Data::SetGunData();
    ASSERT_EQ(rows.size(), 20u);
    for (const GunData& row : rows) {
        SCOPED_TRACE(row.HeroesName);
        record().HandA = row.ID;
        // The other hand needs a different gun: row 1 is paired with 2, every other row with 1.
        // The pool then holds two guns, with the tested one at index 0.
        record().HandB = row.ID == 1 ? 2 : 1;
        PlayerCon& c = buildRig();
        ASSERT_EQ(c.GunPool.size(), 2u);
        EXPECT_EQ(c.GunPool[0]->name(), enumName(row.gunType));
        EXPECT_EQ(c.BulletPosPool.size(), 1u);
        EXPECT_EQ(c.FireEffectList.size(), 1u);
        EXPECT_NE(c.pointLight.get(), nullptr);
        ASSERT_NE(c.anim.get(), nullptr);
        ASSERT_TRUE(c.anim->controller);
        for (const char* state : {"Daiji", "Run", "Kaiqiang", "Huandan", "HuandanStart", "HuandanEnd", "Fangxiaqiang", "Taiqiqiang"})
            EXPECT_GE(c.anim->controller->findState(state), 0) << state;
        // Shotguns are checked for their parts and animator states but not for reload time.
        if (row.gunProp != GunProp::shotgun) {
            c.ShowGunbullet = 0;
            c.ToHuandan();
            const double started = now();
            ASSERT_TRUE(runUntil([&] { return !c.isHuanDan; }, 6.0));
            // The tolerance is two and a half 1/60 s frames, about 0.042 s: a ReloadTime of 2.0
            // passes from about 1.96 to 2.04.
            EXPECT_NEAR(now() - started, row.ReloadTime, 2.5 / 60.0);
        }
        // The old rig is removed and a frame passes before the next row builds its own in the same
        // world.
        world.destroy(&c.object());
        frame();
    }
}

}  // namespace
}  // namespace battletest
