// From the menu into a battle, the shipped game run headless: in the hub, the damage talent is
// raised one level on the talent page and the carried gun one level on the gun list, both by
// their buttons; the battle button then starts a Normal battle, whose gun controller fights with
// the damage per shot of the gun statistics for the new gun level and talent.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/loop/Application.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/battle/gun/PlayerCon.h"
#include "game/core/data/Data.h"
#include "game/core/data/GunData.h"
#include "game/core/guns/WeaponDataMnanger.h"
#include "game/core/panels/UIEventListener.h"
#include "game/core/panels/UiDraEvent.h"
#include "game/core/save/SaveManangr.h"
#include "game/menu/armory/ArmoryPages.h"
#include "game/menu/hub/UiMainPanel.h"
#include "tests/game/menu/MenuRun.h"

namespace {

constexpr int kGun = 4;  // the AK47, carried

// The damage per shot of a gun at `level` with damage talent `talent`, no equipment, no gun-fire
// effect, no clip upgrades or clip talent: the statistics' rule, factor by factor in its order.
float expectedDamage(const GunData& g, int level, int talent) {
    const float b = static_cast<float>(g.BulletCount);
    const float base = ((g.Interval * b + g.ReloadTime) * g.Dps) / b;
    return 1.0f * (1.0f * ((base + static_cast<float>(level) * g.DamageAdd) *
                           (static_cast<float>(talent) * 0.01f + 1.0f)));
}

class ArmoryBattleDamage : public menutest::MenuRun {};

TEST_F(ArmoryBattleDamage, AGunAndDamageTalentRaisedInTheMenuFightAtTheirNewLevels) {
    PlayerInfo save = freshSave();
    save.wave = 12;
    save.tili = 10;
    save.gold = 50000;
    save.HandA = kGun;
    save.HandB = 13;
    save.weaponDatas = {ClassEnum::WeaponData(kGun, 5, 2), ClassEnum::WeaponData(13, 1, 1)};
    save.weaponDatas[0].count = 5;
    save.TalentLevelList = {0, 0, 0, 2, 0, 0};

    enum class Step { Menu, Talent, Gun, Battle, Fighting } step = Step::Menu;
    int wait = 0;
    std::optional<float> fought;
    std::optional<float> statistics;
    std::optional<GunData> gun;  // the gun's row, read while the game's tables are loaded
    int levelAfter = 0, talentAfter = 0;
    const gamerun::Run run = play(save, 15.0, [&](engine::Application& app) {
        engine::World& world = app.world();
        if (++wait < 20) return;  // let each step's frames pass
        UiMainPanel* hub = world.findObjectOfType<UiMainPanel>();
        ArmoryPages* pages = world.findObjectOfType<ArmoryPages>(true);
        switch (step) {
            case Step::Menu:
                // Once the hub has started (its tabs listen from its first frame on).
                if (scene(app) != "StartScene" || !hub || !pages || menuSeconds(app) < 1.0) return;
                if (engine::Toggle* t = hub->ToggleweaponB.get()) t->setIsOn(true);  // the talent tab
                step = Step::Talent;
                break;
            case Step::Talent:
                if (pages->talents().talentItems().size() < 4) return;
                pages->talents().talentItems()[3].btn_LevelUp->onClick().invoke();  // damage, row 4
                if (engine::Toggle* t = hub->ToggleweaponA.get()) t->setIsOn(true);  // the gun tab
                step = Step::Gun;
                break;
            case Step::Gun:
                for (const auto& row : pages->guns().rows())
                    if (row->id == kGun) {
                        UIEventListener::Get(*row->upgrade.get()).OnClick.invoke(row->upgrade.get());
                        step = Step::Battle;
                    }
                break;
            case Step::Battle:
                if (engine::Object* battle = hub->SlierButton.get()) {
                    if (const SaveManangr* store = SaveManangr::Get()) {
                        for (const auto& g : store->PlayerInfo().weaponDatas)
                            if (g.id == kGun) levelAfter = g.lv;
                        talentAfter = store->PlayerInfo().TalentLevelList[3];
                    }
                    UiDraEvent::Get(*battle).OnUiClik.invoke(battle, 0.0f);
                    step = Step::Fighting;
                }
                break;
            case Step::Fighting:
                if (PlayerCon* con = PlayerCon::_instance; con && con->GetDamage() > 0.0f && !fought) {
                    fought = con->GetDamage();
                    statistics = WeaponDataMnanger::Get(world).M_GetGunData(kGun, false).damage;
                    gun = Data::GetGunData(kGun);
                }
                break;
        }
        wait = 0;
    });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(static_cast<int>(step), static_cast<int>(Step::Fighting)) << "the step the run reached";
    EXPECT_EQ(levelAfter, 6) << "the gun rose one level in the menu";
    EXPECT_EQ(talentAfter, 3) << "the damage talent rose one level";
    ASSERT_TRUE(fought) << "no battle began";
    ASSERT_TRUE(gun);
    EXPECT_FLOAT_EQ(*fought, expectedDamage(*gun, 6, 3));
    EXPECT_FLOAT_EQ(*fought, *statistics);
}

}  // namespace
