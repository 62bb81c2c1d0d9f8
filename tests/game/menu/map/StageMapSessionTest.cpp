// The stage map of the hub in the shipped game, from prepared saves: the nodes of the shown
// chapter, the pick of a cleared level, the two-digit chapter title, the Hero bar, the gift-gun
// preview, and the last chapter at the level cap.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/core/GameMananger.h"
#include "game/core/MyGame.h"
#include "game/menu/hub/UiMainPanel.h"
#include "game/menu/map/LevelGunShowMananager.h"
#include "game/menu/map/SeleLevel.h"
#include "game/menu/map/WaveRecommend.h"
#include "tests/game/menu/MenuRun.h"

namespace {

using menutest::MenuRun;

std::string spriteOf(const engine::Handle<engine::Image>& image) {
    const engine::Image* i = image.get();
    return i && i->sprite() ? i->sprite()->name() : std::string("(none)");
}

bool shown(const engine::Handle<engine::Object>& o) { return o.get() && o.get()->activeSelf(); }

// Runs the game from `record` and calls `check` once, on the hub half a second after it came up.
class StageMapRun : public MenuRun {
protected:
    bool onHub(const PlayerInfo& record, const std::function<void(UiMainPanel&, engine::Application&)>& check) {
        bool seen = false;
        play(record, 3.0, [&](engine::Application& app) {
            UiMainPanel* h = hub(app);
            if (!h || seen || menuSeconds(app) < 0.5) return;
            seen = true;
            check(*h, app);
            app.quitAfterFrames(1);
        });
        return seen;
    }
};

TEST_F(StageMapRun, Progress12ShowsChapter2WithLevel12CurrentAndTheRestLocked) {
    PlayerInfo record = freshSave();
    record.wave = 12;
    ASSERT_TRUE(onHub(record, [](UiMainPanel& h, engine::Application&) {
        const StageMap& map = h.map();
        const auto& current = map.node(0);
        EXPECT_EQ(current.wave, 12);
        EXPECT_TRUE(shown(current.select)) << "the ring of the current level";
        EXPECT_FALSE(shown(current.di)) << "its plate is hidden";
        for (int i = 1; i < StageMap::kNodes; ++i) {
            SCOPED_TRACE(i);
            const auto& n = map.node(i);
            EXPECT_EQ(n.wave, 12 + i);
            EXPECT_EQ(spriteOf(n.icon), "Sprite/Lock");
            EXPECT_EQ(spriteOf(n.online), "Sprite/E");
            EXPECT_FALSE(shown(n.select));
            EXPECT_TRUE(shown(n.di));
        }
        EXPECT_FLOAT_EQ(map.currLevelSpeed, StageMap::kRingSpeed);
        EXPECT_EQ(h.text_Stage->text(), MyGame::GetStrLanguage(STR::STAGE) + " 2");
        // The gift preview names the milestone 20 (gun 16).
        const auto* gift = h.object().getComponentInChildren<LevelGunShowMananager>(true);
        ASSERT_NE(gift, nullptr);
        EXPECT_NE(gift->_des->text().find("20"), std::string::npos) << gift->_des->text();
    }));
}

TEST_F(StageMapRun, TappingClearedLevel5PicksItAndTheBattleKeepsTheProgress) {
    PlayerInfo record = freshSave();
    record.wave = 12;
    ASSERT_TRUE(onHub(record, [](UiMainPanel& h, engine::Application&) {
        h.CutL();  // chapter 1: all cleared but none current
        ASSERT_EQ(h.section(), 1);
        EXPECT_EQ(spriteOf(h.map().node(4).icon), "Sprite/Yes");
        EXPECT_EQ(spriteOf(h.map().node(4).online), "Sprite/F");
        EXPECT_FALSE(shown(h.L));
        EXPECT_TRUE(shown(h.R));
        h.map().tapNode(4);
        EXPECT_EQ(h.map().indexLevel, 5);
        EXPECT_FLOAT_EQ(h.map().currLevelSpeed, StageMap::kClearedRingSpeed);
        EXPECT_FALSE(GameMananger::Instance->isNewWave());
        ASSERT_NE(h.map().node(4).seleLevel.get(), nullptr);
        EXPECT_TRUE(h.map().node(4).seleLevel.get()->object().activeSelf()) << "its highlight shows";
        h.CutR();
        h.map().tapNode(0);  // level 12, the current one
        EXPECT_FLOAT_EQ(h.map().currLevelSpeed, StageMap::kRingSpeed);
        EXPECT_TRUE(GameMananger::Instance->isNewWave());
        h.map().tapNode(5);  // a locked level changes nothing but the recommendation
        EXPECT_EQ(h.map().indexLevel, 12);
    }));
}

TEST_F(StageMapRun, Chapter10DrawsTwoDigitsAndChapter9One) {
    PlayerInfo record = freshSave();
    record.wave = 100;  // chapter 10
    ASSERT_TRUE(onHub(record, [](UiMainPanel& h, engine::Application&) {
        ASSERT_EQ(h.section(), 10);
        EXPECT_TRUE(h.ji2->object().activeSelf());
        EXPECT_EQ(spriteOf(h.ji1->object().getComponent<engine::Image>()), "Sprite/1");
        EXPECT_EQ(spriteOf(h.ji2->object().getComponent<engine::Image>()), "Sprite/0");
        EXPECT_FLOAT_EQ(h.ji1->sizeDelta().x, 36.0f) << "a 1 keeps its narrow width";
        EXPECT_FLOAT_EQ(h.ji2->sizeDelta().x, 72.0f);
        h.CutL();
        EXPECT_FALSE(h.ji2->object().activeSelf());
        EXPECT_EQ(spriteOf(h.ji1->object().getComponent<engine::Image>()), "Sprite/9");
        EXPECT_EQ(h.text_Stage->text(), MyGame::GetStrLanguage(STR::STAGE) + " 9");
    }));
}

TEST_F(StageMapRun, HeroModeShowsTheBarOfTheChapter) {
    PlayerInfo record = freshSave();
    record.wave = 12;
    record.herowave = 5;
    ASSERT_TRUE(onHub(record, [](UiMainPanel& h, engine::Application&) {
        h.CutL();
        h.map().tapNode(4);  // a cleared level: its battle would not advance the progress
        ASSERT_FALSE(GameMananger::Instance->isNewWave());
        h.modes().GameButtonSort(1);  // the left button, Hero, to the centre
        EXPECT_TRUE(GameMananger::Instance->isNewWave()) << "the turn cleared the pick, so a win advances again";
        EXPECT_EQ(GameMananger::Instance->GetGameType(), ClassEnum::GameType::Hero);
        EXPECT_EQ(h.heroSlidertext->text(), "( 4/11 )");
        EXPECT_NEAR(h.heroScrollbarSlider->value(), 4.0f / 11.0f, 1e-5f);
        EXPECT_TRUE(h.heroCon->activeSelf());
        EXPECT_FALSE(h.levelCon->object().activeSelf());
        EXPECT_EQ(h.map().indexLevel, 0) << "a turn clears the pick";
    }));
}

// At the level cap chapter 46 holds levels 496 to 506, and the table ends at 500: the rows that do
// not exist give no marker and no recommendation, and nothing breaks.
TEST_F(StageMapRun, Progress500DrawsChapter46) {
    PlayerInfo record = freshSave();
    record.wave = 500;
    ASSERT_TRUE(onHub(record, [](UiMainPanel& h, engine::Application&) {
        ASSERT_EQ(h.section(), 46);
        EXPECT_EQ(h.map().node(0).wave, 496);
        EXPECT_EQ(h.map().node(10).wave, 506);
        EXPECT_FALSE(h.map().node(10).Special.get()->object().activeSelf());
        h.map().tapNode(10);  // a locked level past the table: its recommendation is empty
        ASSERT_NE(WaveRecommend::_instance.get(), nullptr);
        EXPECT_EQ(WaveRecommend::_instance.get()->_ATK->text(), "");
    }));
}

TEST_F(StageMapRun, TheGiftPreviewHidesFromLevel31) {
    PlayerInfo record = freshSave();
    record.wave = 31;
    ASSERT_TRUE(onHub(record, [](UiMainPanel& h, engine::Application&) {
        const auto* gift = h.object().getComponentInChildren<LevelGunShowMananager>(true);
        ASSERT_NE(gift, nullptr);
        EXPECT_FALSE(gift->object().activeSelf());
    }));
}

}  // namespace
