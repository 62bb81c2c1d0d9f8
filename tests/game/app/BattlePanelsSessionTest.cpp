#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/battle/screen/CutGunPanel.h"
#include "game/battle/gun/PlayerCon.h"
#include "game/core/save/SaveManangr.h"
#include "game/core/panels/UIEventListener.h"
#include "game/core/panels/UISettingPanel.h"
#include "game/core/panels/UiMananger.h"

#include "tests/game/GameRun.h"

namespace {

// The shipped game, headless, in the first level with a new player's save (guns 13 and 14 owned,
// 13 in hand): the battle canvas's gun switch list, shown as the swap button shows it, lists both
// guns and changes to the other one; then the settings panel, opened by its key as the settings
// button opens it, pauses the game, and its back-to-menu button returns to the menu for one
// stamina point.
TEST(BattlePanelsSession, TheGunListChangesTheGunAndTheSettingsPanelLeavesTheBattle) {
    const gamerun::ScratchDir root("vortane-panels");
    // The menu hub's battle button (normal mode), tapped once the menu is up (as in the scene-flow
    // session).
    const engine::CommandLine cl = gamerun::framesCommandLine(
        root.path(), {.frames = 900, .script = "wait 2.5\npointer down 640 140\nwait 0.05\npointer up 640 140\n"});

    std::vector<std::string> scenes;
    int levelFrames = 0;
    CutGunPanel* list = nullptr;
    std::size_t rows = 0;
    int gunAfterChange = 0;
    std::string modelAfterChange;
    bool listHidden = false;
    double timeScaleOpen = -1.0;
    bool panelUnderCanvas = false;
    int staminaInBattle = -1;
    int staminaLast = -1;
    const auto watch = [&](engine::Application& app) {
        engine::World& world = app.world();
        const std::string& name = world.activeScene().name();
        if (scenes.empty() || scenes.back() != name) scenes.push_back(name);
        if (const SaveManangr* store = SaveManangr::Get()) staminaLast = store->PlayerInfo().tili;
        if (name != "Level_City") return;
        ++levelFrames;
        engine::Object* canvas = world.findWithTag("Canvas");
        if (levelFrames == 30 && canvas) {
            if (engine::Transform* t = canvas->transform().find("CutGunPanel")) {
                t->object().setActive(true);  // what the swap button does
                list = t->object().getComponent<CutGunPanel>();
            }
        } else if (levelFrames == 32 && list) {
            rows = list->items().size();
            if (rows == 2) {
                CutWeaponItem& other = *list->items()[1];
                UIEventListener::Get(other.Icon->object()).OnClick.invoke(&other.Icon->object());
                UIEventListener::Get(*other.CutBtn.get()).OnClick.invoke(other.CutBtn.get());
                listHidden = !list->object().activeSelf();
            }
        } else if (levelFrames == 150) {
            if (PlayerCon* con = PlayerCon::_instance) {
                gunAfterChange = con->_gundata.ID;
                if (engine::Object* model = con->gunObj.get()) modelAfterChange = model->name();
            }
            if (const SaveManangr* store = SaveManangr::Get()) staminaInBattle = store->PlayerInfo().tili;
            UiMananger& panels = UiMananger::Get(world);
            panels.SetCurretnType(ClassEnum::UIType::UICon);  // the battle screen's start sets it
            panels.OpenUi(ClassEnum::UIType::UISettingPanel);
            timeScaleOpen = world.time().timeScale;
            if (UiBasic* panel = panels.GetUibasic(ClassEnum::UIType::UISettingPanel))
                panelUnderCanvas = canvas && panel->transform().parent() == &canvas->transform();
        } else if (levelFrames == 160) {
            auto* panel = dynamic_cast<UISettingPanel*>(
                UiMananger::Get(world).GetUibasic(ClassEnum::UIType::UISettingPanel));
            if (panel && panel->btn_MainPage.get()) panel->btn_MainPage->onClick().invoke();
        }
    };
    EXPECT_EQ(gamerun::run(cl, watch).exitCode, 0);
    EXPECT_EQ(rows, 2u) << "the new player's two guns";
    EXPECT_TRUE(listHidden);
    EXPECT_EQ(gunAfterChange, 14);
    EXPECT_EQ(modelAfterChange, "M4A1");
    EXPECT_EQ(timeScaleOpen, 0.0);
    EXPECT_TRUE(panelUnderCanvas);
    EXPECT_EQ(staminaLast, staminaInBattle - 1);
    EXPECT_EQ(scenes, (std::vector<std::string>{"Boot", "StartScene", "LoadScene", "Level_City", "StartScene"}));
}

}  // namespace
