// The mode carousel and the battle button of the hub in the shipped game: the gates with their
// tips and lock marks, the Hero start, the level a normal start loads, the server event of a pick,
// and the tap ignored while a panel is open.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/core/BattleHooks.h"
#include "game/core/GameMananger.h"
#include "game/core/GameServices.h"
#include "game/core/MyGame.h"
#include "game/core/data/Data.h"
#include "game/menu/hub/UiMainPanel.h"
#include "tests/game/menu/MenuRun.h"

namespace {

using ClassEnum::GameType;
using menutest::MenuRun;

// What one start left, kept by the test (the world and its services end with the run).
struct Entry {
    int heroRuns = 0;
    std::vector<std::string> serverEvents;
    std::vector<std::string> tips;
    std::vector<std::string> scenes;
    int sceneIndex = 0, selectWave = 0;
    bool isNewWave = false;
    GameType mode = GameType::Start;
};

class CountingBattleHooks final : public BattleHooks {
public:
    explicit CountingBattleHooks(Entry& e) : e_(e) {}
    void startHeroRun() override { ++e_.heroRuns; }

private:
    Entry& e_;
};

class NamedEvents final : public GameServices {
public:
    explicit NamedEvents(Entry& e) : e_(e) {}
    void logStringEvent(const std::string& name, const std::string&) override { e_.serverEvents.push_back(name); }

private:
    Entry& e_;
};

// Plays from `record`; on the hub half a second after it came up runs `act` once; records what
// the game manager holds as the loading screen comes up.
class BattleEntryRun : public MenuRun {
protected:
    Entry enter(const PlayerInfo& record, const std::function<void(UiMainPanel&)>& act) {
        Entry e;
        bool acted = false, added = false;
        play(record, 4.0, [&](engine::Application& app) {
            if (!added) {
                app.world().addServiceAs<BattleHooks, CountingBattleHooks>(e);
                app.world().addServiceAs<GameServices, NamedEvents>(e);
                added = true;
            }
            const std::string name = scene(app);
            if (e.scenes.empty() || e.scenes.back() != name) e.scenes.push_back(name);
            GameMananger* g = GameMananger::Instance;
            if (name == "LoadScene" && g) {
                e.sceneIndex = g->GetSceneIndex();
                e.selectWave = g->_isselectWave;
                e.isNewWave = g->isNewWave();
                e.mode = g->GetGameType();
                app.quitAfterFrames(1);
                return;
            }
            UiMainPanel* h = hub(app);
            if (!h || acted || menuSeconds(app) < 0.5) return;
            acted = true;
            g->SetTipView([&e](const std::string& tip) { e.tips.push_back(tip); });
            act(*h);
        });
        return e;
    }
    static bool reached(const Entry& e) {
        return std::find(e.scenes.begin(), e.scenes.end(), "LoadScene") != e.scenes.end();
    }
};

TEST_F(BattleEntryRun, HeroInChapter3StartsLevel23AndTheHeroRunOnce) {
    PlayerInfo record = freshSave();
    record.wave = 40;
    record.herowave = 27;
    const Entry e = enter(record, [](UiMainPanel& h) {
        h.modes().GameButtonSort(1);
        ASSERT_EQ(h.section(), 3);
        EXPECT_TRUE(h.modes().VerifyTrueIdOpen()) << "level 40 opens Hero chapter 3 (33)";
        h.modes().battleTapped();
    });
    ASSERT_TRUE(reached(e));
    EXPECT_EQ(e.mode, GameType::Hero);
    EXPECT_EQ(e.sceneIndex, 23);
    EXPECT_EQ(e.heroRuns, 1);
    EXPECT_NE(std::find(e.serverEvents.begin(), e.serverEvents.end(), "进入关卡_Hero_23"), e.serverEvents.end());
}

TEST_F(BattleEntryRun, Progress60WithoutAPickLoadsRow60sWaves) {
    PlayerInfo record = freshSave();
    record.wave = 60;
    int waveId = -1;
    const Entry e = enter(record, [&](UiMainPanel& h) {
        const ::SceneData* row = Data::GetSceneData(60);
        ASSERT_NE(row, nullptr);
        waveId = row->WaveID;
        h.modes().battleTapped();
    });
    ASSERT_TRUE(reached(e));
    EXPECT_EQ(e.sceneIndex, waveId);
    EXPECT_EQ(e.selectWave, 60);
    EXPECT_TRUE(e.isNewWave);
    EXPECT_EQ(e.heroRuns, 0);
}

TEST_F(BattleEntryRun, APickOf5LoadsLevel5WithItsServerEvent) {
    PlayerInfo record = freshSave();
    record.wave = 12;
    const Entry e = enter(record, [](UiMainPanel& h) {
        h.CutL();
        h.map().tapNode(4);
        h.modes().battleTapped();
    });
    ASSERT_TRUE(reached(e));
    EXPECT_EQ(e.sceneIndex, 5);
    EXPECT_EQ(e.selectWave, 5);
    EXPECT_FALSE(e.isNewWave) << "a cleared level replayed does not advance";
    EXPECT_NE(std::find(e.serverEvents.begin(), e.serverEvents.end(), "进入关卡_Start_5"), e.serverEvents.end());
}

// Normal progress 16, chapter 2: True is closed there (16 < 17): the lock shows and the tap gives
// the tip; 17 opens it. Hero stays closed below 22, with its lock.
TEST_F(BattleEntryRun, ClosedModesShowTheirLockAndTipAndStartNothing) {
    const struct {
        const char* name;
        int wave, trueWave;
        int turn;  // 1 turns Hero to the centre, -1 True
        bool opens;
        STR tip;
    } cases[] = {
        {"True at 16", 16, 12, -1, false, STR::Tip_Lv6Open},
        {"True at 17", 17, 12, -1, true, STR::Tip_Lv6Open},
        {"Hero at 17", 17, 1, 1, false, STR::Tip_Lv11Open},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerInfo record = freshSave();
        record.wave = c.wave;
        record.trueWave = c.trueWave;
        record.herowave = 12;
        bool lockShown = false;
        std::string tip;
        const Entry e = enter(record, [&](UiMainPanel& h) {
            h.modes().GameButtonSort(c.turn);
            ASSERT_EQ(h.section(), 2);
            const engine::Object* button = (c.turn == 1 ? h.heroGame : h.trueGame).get();
            const engine::Transform* lock = button->parent()->transform().find("lock");
            ASSERT_NE(lock, nullptr);
            lockShown = lock->object().activeSelf();
            tip = MyGame::GetStrLanguage(c.tip);
            h.modes().battleTapped();
        });
        EXPECT_EQ(lockShown, !c.opens);
        EXPECT_EQ(reached(e), c.opens);
        if (!c.opens) {
            EXPECT_EQ(e.tips, std::vector<std::string>{tip});
        }
    }
}

TEST_F(BattleEntryRun, TheBattleButtonIgnoresATapWhileAPanelIsOpen) {
    const Entry e = enter(freshSave(), [](UiMainPanel& h) {
        h.Setting();  // the settings panel holds the hub
        h.modes().battleTapped();
    });
    EXPECT_FALSE(reached(e));
}

}  // namespace
