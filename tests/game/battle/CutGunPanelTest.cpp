// The gun switch list as the game ships it (its template and row template from content/) over the
// firing range: one row per owned gun, the selection, and a change of the gun in hand through the
// gun controller's change.

#include <gtest/gtest.h>

#include <string>

#include "engine/asset/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/ui/SpriteAssets.h"
#include "game/battle/screen/CutGunPanel.h"
#include "game/core/data/EnumNames.h"
#include "game/core/panels/UIEventListener.h"
#include "tests/game/battle/BattleFixture.h"

namespace battletest {
namespace {

// Drives the gun switch list against the rig's gun controller without any real input. SetUp
// registers what the list's template needs and builds the canvas and rig; showList then puts the
// list on screen. Tests invoke the click events on a row's icon or switch button and read back the
// marks, the gun in hand and the saved record. Rows exist only after the first showList, so a test
// that alters the record does it before that call.
class CutGunPanelTest : public FiringRangeTest {
protected:
    void SetUp() override {
        FiringRangeTest::SetUp();
        engine::registerSpriteAssets(assets);
        engine::ComponentRegistry::add<CutGunPanel>();
        canvas = makeCanvas();
        gunController = &buildRig();
    }
    // The list placed hidden under the canvas, then shown as the swap button shows it.
    CutGunPanel& showList() {
        // Instantiated once per test: a later call only reactivates the same object, which lets a
        // test check what survives a close and reopen.
        if (!list) {
            engine::Object* placed = world.instantiate(assets.load<engine::Template>("Prefabs/CutGunPanel")->root(),
                                                       &canvas->transform());
            placed->setActive(false);
            frame();
            list = placed->getComponent<CutGunPanel>();
        }
        list->object().setActive(true);
        frame();  // the rows are built at the start
        return *list;
    }
    // Fires the listener's click directly, with no pointer or hit test. A failed ASSERT here
    // returns from this helper only, so the calling test carries on.
    static void tap(const engine::Handle<engine::Object>& widget) {
        ASSERT_NE(widget.get(), nullptr);
        UIEventListener::Get(*widget.get()).OnClick.invoke(widget.get());
    }
    static void tap(const engine::Handle<engine::Image>& widget) {
        ASSERT_NE(widget.get(), nullptr);
        UIEventListener::Get(widget->object()).OnClick.invoke(&widget->object());
    }
    // Ids count from 1 while the table is indexed from 0: id 1 reads entry 0. There is no range
    // check, so pass only ids the table holds.
    static std::string gunName(int id) { return std::string(enumName(Data::SetGunData()[id - 1].gunType)); }

    engine::AssetDatabase assets{VORTANE_CONTENT_DIR "/Resources"};
    engine::RectTransform* canvas = nullptr;
    PlayerCon* gunController = nullptr;
    CutGunPanel* list = nullptr;
};

TEST_F(CutGunPanelTest, ListsTheOwnedGunsWithTheMainGunMarked) {
    CutGunPanel& panel = showList();
    ASSERT_EQ(panel.items().size(), 3u);
    // The other tests rely on this order: row 0 is the main gun, row 2 the pistol.
    const struct {
        int id;
        const char* level;
        bool marked;
    } rows[] = {{kRifle, "10", true}, {kShotgun, "60", false}, {kPistol, "49", false}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const CutWeaponItem& item = *panel.items()[i];
        EXPECT_EQ(item.id, rows[i].id);
        EXPECT_EQ(item.Name->text(), gunName(rows[i].id));
        EXPECT_EQ(item.Lv->text(), rows[i].level);
        EXPECT_EQ(item.selected(), rows[i].marked);
        EXPECT_EQ(item.CutBtn->activeInHierarchy(), rows[i].marked) << "the switch button shows with the mark";
        EXPECT_EQ(&item.row->transform().parent()->object(), &panel.Con->object());
    }
}

TEST_F(CutGunPanelTest, SelectingARowMovesTheOneMark) {
    CutGunPanel& panel = showList();
    const auto& items = panel.items();
    // This first move clears the mark set on opening; the next one clears a mark set by a tap.
    tap(items[1]->Icon);
    EXPECT_FALSE(items[0]->selected()) << "the main gun's mark goes too";
    EXPECT_TRUE(items[1]->selected());
    tap(items[2]->Icon);
    EXPECT_FALSE(items[1]->selected());
    EXPECT_TRUE(items[2]->selected());
    EXPECT_EQ(panel.current(), items[2].get());
}

TEST_F(CutGunPanelTest, TheMainGunsRowChangesNothingAndKeepsTheListOpen) {
    CutGunPanel& panel = showList();
    tap(panel.items()[0]->CutBtn);
    EXPECT_TRUE(panel.object().activeSelf());
    // A gun change finishes over later frames, so a second passes before checking that none
    // happened.
    run(1.0);
    EXPECT_EQ(gunController->_gundata.ID, kRifle);
    EXPECT_FALSE(gunController->isTryOutGun);
}

TEST_F(CutGunPanelTest, ChangingTheGunChangesTheGunInHandAndClosesTheList) {
    CutGunPanel& panel = showList();
    tap(panel.items()[2]->Icon);
    tap(panel.items()[2]->CutBtn);
    EXPECT_FALSE(panel.object().activeSelf());
    EXPECT_EQ(gunController->_gundata.ID, kPistol);
    // The id above switches at once, but the model follows over later frames: wait until the
    // pistol's model is active and WaitDesWeaponobj is empty.
    ASSERT_TRUE(runUntil([&] {
        engine::Object* shown = gunController->gunObj.get();
        return shown && shown->activeSelf() && shown->name() == gunName(kPistol) && !gunController->WaitDesWeaponobj.get();
    }));
    EXPECT_EQ(gunController->ShowGunbullet, gunController->Gunbullet) << "the new gun starts with a full clip";
    EXPECT_EQ(record().HandA, kRifle) << "the saved carried guns stay";
    EXPECT_EQ(record().HandB, kShotgun);

    // Shown again: the same rows, marks as they were.
    showList();
    EXPECT_EQ(panel.items().size(), 3u);
    // Building the rows again on reopening would leave more than three children here.
    EXPECT_EQ(panel.Con->childCount(), 3);
    EXPECT_TRUE(panel.items()[2]->selected());
}

TEST_F(CutGunPanelTest, AGunTheTableLacksIsLeftOutWithALogLine) {
    record().weaponDatas.emplace_back(999, 1, 1);
    // Capturing starts before the list is shown, because the line is logged while the rows are
    // built.
    engine::LogCapture log;
    CutGunPanel& panel = showList();
    EXPECT_EQ(panel.items().size(), 3u);
    EXPECT_EQ(panel.Con->childCount(), 3);
    EXPECT_TRUE(log.contains("gun 999"));
}

TEST_F(CutGunPanelTest, TheCloseButtonHidesTheListWithoutAChange) {
    CutGunPanel& panel = showList();
    ASSERT_NE(panel.btn_Close.get(), nullptr);
    // This button has its own onClick event, so tap, which goes through UIEventListener, is not
    // used.
    panel.btn_Close->onClick().invoke();
    EXPECT_FALSE(panel.object().activeSelf());
    EXPECT_FALSE(gunController->isTryOutGun);
}

}  // namespace
}  // namespace battletest
