// The menu hub in the shipped game, from prepared saves: what it registers and shows, the box row
// it restores, the delayed airdrop and the new-chapter banner, the guide hand; and the whole way
// round a battle.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameMananger.h"
#include "game/core/ShopHooks.h"
#include "game/core/flow/LoadScene.h"
#include "game/core/panels/BoxObjBase.h"
#include "game/core/panels/UISettingPanel.h"
#include "game/core/panels/UiMananger.h"
#include "game/menu/hub/UiMainPanel.h"
#include "tests/game/menu/MenuRun.h"

namespace {

using menutest::MenuRun;

// A box slot that records what the hub asks of it (the shop's widget stands here later).
class RecordingSlot final : public BoxObjBase {
    ENGINE_COMPONENT(RecordingSlot)
public:
    void Inatance(int id, float min, int index, float seconds, const std::string& nowTime) override {
        BoxObjBase::Inatance(id, min, index, seconds, nowTime);
        ++filled;
    }
    float GetOpenTime(int id) const override { return 10.0f * static_cast<float>(id); }
    int filled = 0;
};

// What the hub asked of the shop (kept by the test: the world and its services end with the run).
struct ShopCalls {
    std::vector<double> airdrops;  // menu seconds of each start
    int menuBoxes = 0;
};
class CountingShopHooks final : public ShopHooks {
public:
    CountingShopHooks(ShopCalls& calls, std::function<double()> seconds) : calls_(calls), seconds_(std::move(seconds)) {}
    void startAirdrop() override { calls_.airdrops.push_back(seconds_()); }
    void startMenuBoxes() override { ++calls_.menuBoxes; }

private:
    ShopCalls& calls_;
    std::function<double()> seconds_;
};

TEST_F(MenuRun, AtWave12TheHubIsPanelZeroWithItsHeaderChapterAndGuide) {
    PlayerInfo record = freshSave();
    record.wave = 12;
    record.gold = 12345;
    bool seen = false;
    play(record, 4.0, [&](engine::Application& app) {
        UiMainPanel* h = hub(app);
        if (!h || seen || menuSeconds(app) < 0.5) return;
        seen = true;
        UiMananger* panels = UiMananger::Live();
        ASSERT_NE(panels, nullptr);
        EXPECT_EQ(panels->GetUibasic(ClassEnum::UIType::UiMainPanel), h);
        EXPECT_EQ(panels->SetCurretnType(), ClassEnum::UIType::UiMainPanel);
        EXPECT_EQ(h->gold->text(), "12.35K");
        EXPECT_EQ(h->section(), 2);
        EXPECT_EQ(h->maxSection(), 2);
        EXPECT_TRUE(h->L->activeSelf());
        EXPECT_FALSE(h->R->activeSelf());
        EXPECT_TRUE(h->_waveGuide->activeSelf()) << "levels 3 to 12 show the guide hand";
        EXPECT_EQ(h->equipType, ClassEnum::EquipType::None);
        EXPECT_EQ(app.world().time().timeScale, 1.0);
    });
    EXPECT_TRUE(seen) << "the hub never came up";
}

// An interstitial on the way out of a battle leaves the game paused; the menu comes up running.
TEST_F(MenuRun, TheHubComesUpRunningAfterAPause) {
    int hubs = 0;
    double scaleOnSecondHub = -1.0;
    bool left = false;
    engine::Handle<UiMainPanel> first;  // null once that hub is gone with its scene
    play(freshSave(), 4.0, [&](engine::Application& app) {
        UiMainPanel* h = hub(app);
        if (!h || menuSeconds(app) < 0.3) return;
        if (!left) {
            left = true;
            first = h;
            ++hubs;
            app.world().setTimeScale(0.0);
            LoadScene::CutScene(app.world(), "StartScene");
        } else if (!first.get() && scaleOnSecondHub < 0.0) {
            ++hubs;
            scaleOnSecondHub = app.world().time().timeScale;
        }
    });
    EXPECT_EQ(hubs, 2);
    EXPECT_EQ(scaleOnSecondHub, 1.0);
}

TEST_F(MenuRun, TheBoxRowComesBackFromTheSaveIntoTheSlotsItsRecordsName) {
    PlayerInfo record = freshSave();
    record.boxDatas.assign(4, ClassEnum::Box{});
    record.boxDatas[0] = {3, 12.0f, 5.0f, "", 2};  // level 3 in slot 2
    record.boxDatas[1] = {2, 1.0f, 0.0f, "", 0};   // a slot number that names no slot
    record.boxDatas[2] = {1, 3.0f, 0.0f, "", 4};   // level 1 in slot 4
    record.boxDatas[3] = {2, 1.0f, 0.0f, "", 5};
    std::vector<RecordingSlot*> slots;
    bool checked = false;
    const gamerun::Run run = play(record, 2.0, [&](engine::Application& app) {
        UiMainPanel* h = hub(app);
        if (!h) return;
        if (slots.empty()) {
            // The scene has just loaded: its objects start at the next frame, so the slots can
            // still take their widgets.
            ASSERT_TRUE(h->boxObjs.empty()) << "the hub started before the slots got their widgets";
            engine::Transform* row = h->boxTran.get();
            ASSERT_NE(row, nullptr);
            for (int i = 0; i < row->childCount(); ++i) slots.push_back(row->child(i)->object().addComponent<RecordingSlot>());
            return;
        }
        if (checked) return;
        checked = true;
        ASSERT_EQ(slots.size(), 4u);
        EXPECT_EQ(slots[0]->filled, 0);
        EXPECT_EQ(slots[1]->filled, 1);
        EXPECT_EQ(slots[1]->ID, 3);
        EXPECT_EQ(slots[1]->inedx, 2);
        EXPECT_FLOAT_EQ(slots[1]->Min, 12.0f);
        EXPECT_FLOAT_EQ(slots[1]->secondsTime, 5.0f);
        EXPECT_EQ(slots[2]->filled, 0);
        EXPECT_EQ(slots[3]->ID, 1);
        EXPECT_EQ(slots[3]->inedx, 4);
        ASSERT_TRUE(GameMananger::Instance->Getboxobjs());
        EXPECT_EQ(GameMananger::Instance->Getboxobjs()->size(), 4u);
        // A won box goes into the first free slot and names that slot in its record.
        GameMananger::Instance->GetBoxId(2);
        h->ShowBox();
        EXPECT_EQ(slots[0]->ID, 2);
        EXPECT_EQ(slots[0]->inedx, 1);
        EXPECT_FLOAT_EQ(slots[0]->Min, 20.0f);
        EXPECT_EQ(GameMananger::Instance->GetBoxId(), 0);
    });
    EXPECT_TRUE(checked);
    EXPECT_EQ(run.count("a saved box names slot 0"), 1);
    EXPECT_EQ(run.count("a saved box names slot 5"), 1);
}

TEST_F(MenuRun, OpenAirdropsRunsFiveSecondsAfterTheHubCameUpAndNotOnceItIsLeft) {
    for (const bool leaveAt4 : {false, true}) {
        SCOPED_TRACE(leaveAt4 ? "left at 4 s" : "stays");
        ShopCalls shop;
        bool added = false, left = false;
        play(freshSave(), 8.0, [&](engine::Application& app) {
            if (!added) {
                app.world().addServiceAs<ShopHooks, CountingShopHooks>(shop, [&app] { return menuSeconds(app); });
                added = true;
            }
            if (leaveAt4 && !left && hub(app) && menuSeconds(app) >= 4.0) {
                left = true;
                LoadScene::CutScene(app.world(), "LoadScene");
            }
            if (scene(app) == "Level_City") app.quitAfterFrames(1);
        });
        EXPECT_EQ(shop.menuBoxes, 1);
        if (leaveAt4) {
            EXPECT_TRUE(shop.airdrops.empty());
        } else {
            ASSERT_EQ(shop.airdrops.size(), 1u);
            EXPECT_NEAR(shop.airdrops[0], 5.0, 0.05);
        }
    }
}

// After a won battle that ended a chapter the banner slides in from off the left edge, stays 3 s
// in the middle and leaves off the right edge.
TEST_F(MenuRun, TheNewChapterBannerSlidesInWaitsAndLeaves) {
    PlayerInfo record = freshSave();
    record.wave = 12;
    std::vector<std::pair<double, float>> xs;  // menu seconds, banner x
    bool flagged = false;
    play(record, 8.0, [&](engine::Application& app) {
        if (!flagged && GameMananger::Instance) {
            GameMananger::Instance->IsOpenWave = true;  // as a won level 11 leaves it
            flagged = true;
        }
        if (UiMainPanel* h = hub(app))
            if (engine::RectTransform* banner = h->_OpenNewWaveTran.get())
                xs.emplace_back(menuSeconds(app), banner->transform().localPosition().x);
    });
    ASSERT_FALSE(xs.empty());
    const auto at = [&](double t) {
        for (const auto& [s, x] : xs)
            if (s >= t) return x;
        return xs.back().second;
    };
    const float reach = 900.0f * 0.5f + 960.0f;  // the 1920-unit canvas of the headless screen
    EXPECT_NEAR(at(0.02), -reach, reach * 0.1f);
    EXPECT_NEAR(at(0.6), 0.0f, 1.0f);
    EXPECT_NEAR(at(3.4), 0.0f, 1.0f);
    EXPECT_NEAR(at(4.2), reach, 1.0f);
    EXPECT_FALSE(GameMananger::Instance && GameMananger::Instance->IsOpenWave);
}

// A fresh save, the driver at the controls: Boot, the hub, the loading screen, the level, the
// results, the hub again; the level is won, the progress moves to 2 and the hub asks for the money
// panel (key 8) with the gold the results screen paid. The settings panel opened there only closes.
TEST_F(MenuRun, ABattleGoesFromTheHubAndComesBackToIt) {
    std::vector<std::string> scenes;
    int moneyShown = -1, balance = -1;
    int stamina = -1;
    bool settingsChecked = false;
    const gamerun::Run run = play(freshSave(), 600.0, [&](engine::Application& app) {
        const std::string name = scene(app);
        if (scenes.empty() || scenes.back() != name) scenes.push_back(name);
        const bool back = scenes.size() >= 2 && scenes[scenes.size() - 2] == "BalanceScene" && name == "StartScene";
        if (!back || !hub(app) || menuSeconds(app) < 0.3 || settingsChecked) return;
        GameMananger* g = GameMananger::Instance;
        moneyShown = g->NeedShowMoney;
        balance = g->balanceMoney;
        stamina = hub(app)->player()->tili;
        hub(app)->Setting();
        auto* panel = dynamic_cast<UISettingPanel*>(UiMananger::Live()->GetUibasic(ClassEnum::UIType::UISettingPanel));
        ASSERT_NE(panel, nullptr);
        panel->btn_MainPage->onClick().invoke();  // in the menu the way back only closes
        EXPECT_FALSE(panel->object().activeSelf());
        settingsChecked = true;
        app.quitAfterFrames(5);  // before the driver, 0.5 s after the menu came up, starts the next battle
    }, true);
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_GE(scenes.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(scenes.begin(), scenes.begin() + 6),
              (std::vector<std::string>{"Boot", "StartScene", "LoadScene", "Level_City", "BalanceScene", "StartScene"}));
    EXPECT_EQ(scenes.back(), "StartScene") << "the settings panel left the menu";
    EXPECT_TRUE(settingsChecked);
    EXPECT_GT(balance, 0);
    EXPECT_EQ(moneyShown, balance) << "the money panel is asked to fly in the gold paid";
    EXPECT_EQ(run.count("获取面板失败  面板====>UIMoneyPanel"), 1);
    const std::optional<PlayerInfo> saved = gamerun::readSave(dir() / "data");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->wave, 2);
    EXPECT_EQ(saved->tili, stamina) << "closing the settings in the menu spends no stamina";
    for (const std::string& e : run.errors())
        if (e.find("死亡") == std::string::npos) ADD_FAILURE() << "error line: " << e;
}

}  // namespace
