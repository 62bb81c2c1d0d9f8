// The player's body on a synthetic path: the walk leg by leg with waves opening half-way through
// wave-point legs, the hit rules, the death rules per mode, and the defuse and heal objectives.
// Time is stepped by hand, 60 frames a second.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/battle/body/PathPosMananger.h"
#include "game/battle/body/PathRedact.h"
#include "game/battle/body/PlayerMove.h"
#include "game/battle/waves/DefuseAndHealObjective.h"
#include "game/battle/waves/Wave.h"
#include "game/battle/waves/WaveMnanger.h"
#include "game/core/GameMananger.h"
#include "game/core/resources/ResourceMananger.h"
#include "game/core/panels/UiBasic.h"
#include "game/core/panels/UiMananger.h"
#include "tests/game/battle/BattleFixture.h"

namespace battletest {
namespace {

struct PointSpec {
    float z;
    bool wave;
    float y = 0.0f;
    ClassEnum::PlayerRunType run = ClassEnum::PlayerRunType::Walk;
};

class PlayerMoveTest : public FiringRangeTest {
protected:
    void SetUp() override {
        FiringRangeTest::SetUp();
        dummyObject->setActive(false);
        engine::Object* holder = world.createObject("GameMananger");
        holder->setActive(false);  // its state only
        game = holder->addComponent<GameMananger>();
        GameMananger::Instance = game;
        ::SceneData level;
        level.Scene = 0;
        level.Type = ClassEnum::Type::One;
        Data::SceneData({level});
        world.addServiceAs<BattleOutcome, RecordingOutcome>(gameOvers);
    }
    void TearDown() override {
        GameMananger::Instance = nullptr;
        FiringRangeTest::TearDown();
    }
    static ::SceneData& row() { return *Data::GetSceneData(0); }

    // The wave template with `n` empty waves (their opening is what the walk triggers), the path
    // with its points, and the rig with the body at the path's origin.
    void buildLevel(const std::vector<PointSpec>& points, int waves) {
        engine::Object* waveRoot = world.createObject("Wave0");
        for (int k = 1; k <= waves; ++k) world.createObject("Wave" + std::to_string(k), &waveRoot->transform())->addComponent<Wave>();
        manager = waveRoot->addComponent<WaveMnanger>();
        objective = world.createObject("WaveDes")->addComponent<SpecificWaveMananger>();
        engine::Object* path = world.createObject("Player0");
        for (std::size_t i = 0; i < points.size(); ++i) {
            engine::Object* p = world.createObject("Point" + std::to_string(i), &path->transform());
            p->transform().setLocalPosition({0.0f, points[i].y, points[i].z});
            PathRedact* r = p->addComponent<PathRedact>();
            r->ActiveWave = points[i].wave;
            r->PlayerRunType = points[i].run;
        }
        path->addComponent<PathPosMananger>();
        PlayerCon& c = buildRig();
        c.object().transform().setParent(&path->transform(), false);
        body = c.object().addComponent<PlayerMove>();
        frame();
    }
    float z() const { return body->transform().localPosition().z; }
    int opened() const { return manager->index - 1; }

    GameMananger* game = nullptr;
    WaveMnanger* manager = nullptr;
    SpecificWaveMananger* objective = nullptr;
    PlayerMove* body = nullptr;
    std::vector<bool> gameOvers;
};

TEST_F(PlayerMoveTest, WalksLegByLegAndOpensEachWaveHalfWayThroughItsLeg) {
    buildLevel({{30.0f, true}, {30.9f, false}, {36.9f, true}, {36.9f, false}}, 2);
    EXPECT_TRUE(body->isopen);
    run(4.9);
    EXPECT_EQ(opened(), 0);
    run(0.2);  // 5 s: half of the 10 s leg
    EXPECT_EQ(opened(), 1);
    EXPECT_NEAR(z(), 15.3f, 0.2f);
    run(5.0);
    EXPECT_FLOAT_EQ(z(), 30.0f);
    EXPECT_FALSE(body->isopen);  // stands at the wave point and fights
    run(3.0);
    EXPECT_FLOAT_EQ(z(), 30.0f);

    body->OnActive();  // the wave is cleared: 0.3 s to the ordinary point, then on without a stop
    run(0.4);
    EXPECT_GT(z(), 30.9f);
    EXPECT_EQ(opened(), 1);
    run(1.0);  // half-way through the 2 s leg of the second wave point
    EXPECT_EQ(opened(), 2);
    run(1.0);
    EXPECT_FLOAT_EQ(z(), 36.9f);
    EXPECT_FALSE(body->isopen);
    body->OnActive();  // a point at the body's own position: the leg ends at once
    run(0.1);
    body->OnActive();  // the path is walked: nothing more happens
    run(0.5);
    EXPECT_FLOAT_EQ(z(), 36.9f);
    EXPECT_TRUE(gameOvers.empty());
}

TEST_F(PlayerMoveTest, AWaveClearedWhileWalkingContinuesTheWalkOnArrival) {
    buildLevel({{30.0f, true}, {36.0f, true}}, 2);
    run(7.0);
    body->OnActive();  // the first wave was cleared before the body got there
    run(1.0);
    EXPECT_NEAR(z(), 24.0f, 0.2f);  // still the one leg at 3 units a second, not a second one on top
    run(2.1);
    EXPECT_GT(z(), 30.0f);  // on past the point without waiting
    EXPECT_TRUE(body->isopen);
    run(2.0);
    EXPECT_FLOAT_EQ(z(), 36.0f);
    EXPECT_EQ(opened(), 2);
    EXPECT_FALSE(body->isopen);
}

TEST_F(PlayerMoveTest, AJumpPointIsReachedAtOneAndAHalfTimesItsHeight) {
    buildLevel({{0.0f, false, 2.0f, ClassEnum::PlayerRunType::Jump}, {0.0f, true, 2.0f}}, 1);
    run(2.0);
    EXPECT_FLOAT_EQ(body->transform().localPosition().y, 2.0f);  // the second leg came down again
    EXPECT_EQ(opened(), 1);
}

TEST_F(PlayerMoveTest, HitRules) {
    struct Case {
        const char* what;
        int blockTalent;
        float dodgeEquip;
        bool invincible;
        bool reviveCd;
        float hit;
        float hpAfter;
    };
    const Case cases[] = {
        {"plain hit", 0, 0.0f, false, false, 10.0f, 90.0f},
        {"dodge equipment takes its share", 0, 0.3f, false, false, 10.0f, 93.0f},
        {"dodge above 1 never heals", 0, 1.5f, false, false, 10.0f, 100.0f},
        {"negative dodge never adds more than the hit", 0, -0.5f, false, false, 10.0f, 90.0f},
        {"block talent 120 caps at 50 % (roll 7 seeds below it)", 120, 0.0f, false, false, 10.0f, -1.0f},
        {"invincible", 0, 0.0f, true, false, 10.0f, 100.0f},
        {"revive cool-down", 0, 0.0f, false, true, 10.0f, 100.0f},
        {"a negative hit never raises hit points above the maximum", 0, 0.0f, false, false, -50.0f, 100.0f},
    };
    buildLevel({{30.0f, true}}, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        body->hp = body->m_hp = 100.0f;
        body->playerInfo->TalentLevelList[5] = c.blockTalent;
        game->dodgeEquipAdd = c.dodgeEquip;
        game->_IsInvincible = c.invincible;
        body->IsResurrectionCd = c.reviveCd;
        body->damage(c.hit);
        if (c.hpAfter >= 0.0f) {
            EXPECT_FLOAT_EQ(body->hp, c.hpAfter);
        } else {  // the block depends on the roll: below 50 blocked, else the full hit
            EXPECT_FLOAT_EQ(body->hp, body->ran < 50.0f ? 100.0f : 90.0f);
        }
    }
    // Over many rolls a capped block stops half the hits, not 60 %.
    body->playerInfo->TalentLevelList[5] = 120;
    game->dodgeEquipAdd = 0.0f;
    game->_IsInvincible = false;
    body->IsResurrectionCd = false;
    int blocked = 0;
    for (int i = 0; i < 2000; ++i) {
        body->hp = 100.0f;
        body->damage(1.0f);
        if (body->hp == 100.0f) ++blocked;
    }
    EXPECT_NEAR(blocked / 2000.0, 0.5, 0.05);
}

TEST_F(PlayerMoveTest, HitPointsComeFromTheTalentAndTheEquipment) {
    record().TalentLevelList[0] = 10;
    buildLevel({{30.0f, true}}, 1);
    EXPECT_FLOAT_EQ(body->m_hp, 120.0f);
    EXPECT_FLOAT_EQ(body->hp, 120.0f);
}

// A hit looks the save record up: once the store is made again, the block talent is the new
// record's (there 120, a 50 % block), never the freed record's.
TEST_F(PlayerMoveTest, AStoreMadeAgainIsTheOneAHitReads) {
    buildLevel({{30.0f, true}}, 1);
    store_->ManualSave();
    ::PlayerInfo& fresh = remakeStore();
    fresh.TalentLevelList[5] = 120;
    int blocked = 0;
    for (int i = 0; i < 20; ++i) {
        body->hp = 100.0f;
        body->damage(1.0f);
        EXPECT_FLOAT_EQ(body->hp, body->ran < 50.0f ? 100.0f : 99.0f);
        blocked += body->hp == 100.0f ? 1 : 0;
    }
    EXPECT_GT(blocked, 0);
    EXPECT_EQ(body->playerInfo, &fresh) << "the field follows the store of the call";
}

TEST_F(PlayerMoveTest, ATrueModeDeathTiltsTheCameraThenLosesOnce) {
    game->GetGameType(ClassEnum::GameType::True);
    buildLevel({{30.0f, true}}, 1);
    run(10.5);
    const float before = con->camera.get()->transform().eulerAngles().x;
    body->damage(60.0f);
    body->damage(60.0f);
    EXPECT_FLOAT_EQ(body->hp, 0.0f);
    body->damage(60.0f);  // ignored while dead
    run(0.5);
    EXPECT_TRUE(gameOvers.empty());  // the tilt is still running
    EXPECT_NE(con->camera.get()->transform().eulerAngles().x, before);
    run(1.0);
    EXPECT_EQ(gameOvers, std::vector<bool>{false});
    body->Exit();  // a second loss changes nothing
    run(2.0);
    EXPECT_EQ(gameOvers, std::vector<bool>{false});
}

// Normal mode: a death after a revive ends the battle, and so does a first death when no revive
// panel can be shown (the game must not stay paused with nothing on screen).
class PlayerMoveNormalDeathTest : public PlayerMoveTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PlayerMoveNormalDeathTest, LosesOnceAtFullSpeed) {
    game->_IsResurgence = GetParam();
    buildLevel({{30.0f, true}}, 1);
    body->damage(1000.0f);
    run(1.5);
    EXPECT_EQ(gameOvers, std::vector<bool>{false});
    EXPECT_EQ(world.time().timeScale, 1.0);
}

INSTANTIATE_TEST_SUITE_P(RevivedOrNot, PlayerMoveNormalDeathTest, ::testing::Bool());

// The revive is used from its start: a death in the revive's first second ends the battle
// instead of offering the revive again, and a revive arriving after the loss raises nobody.
TEST_F(PlayerMoveTest, ADeathInTheRevivesFirstSecondLosesAndALateReviveIsIgnored) {
    makeCanvas();
    auto offer = std::make_unique<engine::Object>("UiResurgencePanel");
    offer->addComponent<engine::RectTransform>();
    offer->addComponent<UiBasic>();
    ResourceMananger::AddUIPrefab({{ClassEnum::UIType::UiResurgencePanel, std::make_shared<engine::Template>(std::move(offer))}});
    buildLevel({{30.0f, true}}, 1);
    body->damage(1000.0f);
    UiBasic* panel = UiMananger::Get(world).GetUibasic(ClassEnum::UIType::UiResurgencePanel);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(world.time().timeScale, 0.0);
    panel->Close();  // the offer closes as its video starts; the video's reward revives
    EventManager::Broadcast<UIButtonEvent::Isresurgence>(true);
    EXPECT_EQ(world.time().timeScale, 1.0);
    EXPECT_FLOAT_EQ(body->hp, body->m_hp);
    run(0.5);
    body->damage(1000.0f);
    EXPECT_FALSE(panel->object().activeSelf()) << "no second revive offer";
    run(1.5);
    EXPECT_EQ(gameOvers, std::vector<bool>{false});
    EventManager::Broadcast<UIButtonEvent::Isresurgence>(true);
    EXPECT_FLOAT_EQ(body->hp, 0.0f);
}

TEST_F(PlayerMoveTest, AHeroBodyStartsOnlyAfterTheSkillStep) {
    struct StepUi : UICon {
        void HeroSkillStep(std::function<void()> done) override { pending = std::move(done); }
        std::function<void()> pending;
    };
    game->GetGameType(ClassEnum::GameType::Hero);
    ClassEnum::HeroData hero;
    hero.maxhp = 150.0f;
    hero.CurrentHp = 80.0f;
    world.addServiceAs<BattleHooks, HeroRecordHooks>(&hero);
    world.destroy(&ui->object());
    frame();
    StepUi* step = world.createObject("StepUi")->addComponent<StepUi>();
    buildLevel({{30.0f, true}}, 1);
    run(1.0);
    EXPECT_FLOAT_EQ(z(), 0.0f);  // waiting for the skill pick
    ASSERT_TRUE(step->pending);
    step->pending();
    EXPECT_FLOAT_EQ(body->m_hp, 150.0f);
    EXPECT_FLOAT_EQ(body->hp, 80.0f);
    run(1.0);
    EXPECT_NEAR(z(), 3.0f, 0.1f);
}

TEST_F(PlayerMoveTest, DefuseClockRunsWholeMinutesAndLosesOnceAtZero) {
    row().Type = ClassEnum::Type::ChaiDan;
    row().WaveTime = 1;
    buildLevel({{30.0f, true}}, 1);
    EXPECT_FLOAT_EQ(objective->_Maxhp, body->m_hp);
    EXPECT_EQ(objective->ClockText(), "01:00");
    body->damage(10.0f);  // a hit goes to the objective, the body keeps its hit points
    EXPECT_FLOAT_EQ(body->hp, body->m_hp);
    EXPECT_FLOAT_EQ(objective->_hp, body->m_hp - 10.0f);
    run(1.0);
    EXPECT_EQ(objective->ClockText(), "00:59");
    run(48.9);
    EXPECT_EQ(ui->clockWarnings, 0);
    run(1.2);
    EXPECT_GT(ui->clockWarnings, 0);  // the last ten seconds flash
    run(8.7);
    EXPECT_EQ(objective->exits, 0);
    EXPECT_EQ(objective->ClockText(), "00:01");
    run(0.5);  // 60 s after the first step
    EXPECT_EQ(objective->ClockText(), "00:00");
    EXPECT_EQ(objective->exits, 1);
    run(1.0);  // death follows 1 s later
    run(1.2);  // then the camera tilt
    EXPECT_EQ(gameOvers, std::vector<bool>{false});
    run(5.0);
    EXPECT_EQ(gameOvers, std::vector<bool>{false});
    EXPECT_EQ(objective->exits, 1);
}

TEST_F(PlayerMoveTest, AWonDefuseLevelStopsItsClock) {
    row().Type = ClassEnum::Type::ChaiDan;
    row().WaveTime = 1;
    buildLevel({{30.0f, true}}, 1);
    run(5.0);
    manager->GameOver();  // the last wave cleared
    const std::string shown = objective->ClockText();
    run(70.0);
    EXPECT_EQ(objective->ClockText(), shown);
    EXPECT_EQ(objective->exits, 0);
    EXPECT_EQ(gameOvers, std::vector<bool>{true});
}

TEST_F(PlayerMoveTest, AHealLevelIsLostWhenItsBarEmptiesOnce) {
    row().Type = ClassEnum::Type::ZhiLiao;
    row().WaveTime = 0;
    buildLevel({{30.0f, true}}, 1);
    run(3.0);  // no clock on a heal level
    EXPECT_EQ(objective->exits, 0);
    body->damage(0.0f);
    body->damage(60.0f);
    body->damage(60.0f);  // larger than what is left: empties exactly
    EXPECT_FLOAT_EQ(objective->_hp, 0.0f);
    EXPECT_EQ(objective->exits, 1);
    body->damage(60.0f);
    EXPECT_EQ(objective->exits, 1);
    run(2.5);
    EXPECT_EQ(gameOvers, std::vector<bool>{false});
}

TEST(TextMoveSpacalLabel, ShowsOneDecimalOrMiss) {
    EXPECT_EQ(TextMoveSpacal::Label(12.34f), "- 12.3");
    EXPECT_EQ(TextMoveSpacal::Label(0.0f), "MISS");
    EXPECT_EQ(TextMoveSpacal::Label(7.0f), "- 7.0");
}

}  // namespace
}  // namespace battletest
