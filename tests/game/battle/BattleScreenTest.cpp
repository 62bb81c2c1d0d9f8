// The battle's model talks to the screen it is handed: the wave sandbox with its UICon taken away
// and a recording screen published instead. An enemy's hits and kills, the gun's shots and the
// death sequence ask for the same operations, in the same order, as they would of UICon.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "tests/game/battle/RecordingBattleScreen.h"
#include "tests/game/battle/WaveSandbox.h"

namespace battletest {
namespace {

class BattleScreenTest : public WaveSandboxTest {
protected:
    void SetUp() override {
        WaveSandboxTest::SetUp();
        world.destroy(&ui->object());
        ui = nullptr;
        frame();
        ASSERT_EQ(BattleScreen::of(world), nullptr) << "the destroyed UICon withdrew itself";
        screen.emplace(world);
    }
    void TearDown() override {
        screen.reset();
        WaveSandboxTest::TearDown();
    }
    std::optional<RecordingBattleScreen> screen;
};

struct HitCase {
    std::string name;
    ClassEnum::GameNpcType level;
    std::vector<std::string> expected;  // after a head hit of 10 (x3) and a killing hit
};
class BattleScreenHitTest : public BattleScreenTest, public testing::WithParamInterface<HitCase> {};

TEST_P(BattleScreenHitTest, AnEnemysHitAndKillAskTheHandedScreenForTheirNumbersAndMarkers) {
    const HitCase& c = GetParam();
    auto gore = std::make_unique<engine::Object>("GoldGore");
    gore->addComponent<engine::ParticleSystem>();
    resource->goldBigGore = std::make_shared<engine::Template>(std::move(gore));
    row().GameType = c.level;
    buildWaves({2});
    frame();
    openAndArrive(wave(1));
    screen->calls.clear();
    Npc& e = *enemies[0];
    e.Damge("Head", 10.0f, e.transform().position());
    e.Damge("Untagged", 1000.0f, e.transform().position());
    EXPECT_EQ(screen->withoutAim(), c.expected);
    EXPECT_TRUE(e.isDie);
}

INSTANTIATE_TEST_SUITE_P(
    BattleScreen, BattleScreenHitTest,
    testing::Values(HitCase{"PlainLevel", ClassEnum::GameNpcType::One,
                            {"HpMove 30 head", "HpShow", "CloseHitNpcKillNpc", "HpShow"}},
                    HitCase{"GoldLevel", ClassEnum::GameNpcType::Gold,
                            {"HpMove 30 head", "HpShow", "CloseHitNpcKillNpc", "HpMove 60 gold",
                             "ShowGoldWaveAwared 60", "HpShow"}}),
    [](const auto& info) { return info.param.name; });

TEST_F(BattleScreenTest, TheGunsAimAmmunitionAndReloadGoToTheHandedScreen) {
    dummyObject->setActive(true);
    frame();
    EXPECT_EQ(screen->calls.back(), "OpenHitNpcSinght red") << "every physics step: the centre ray hits the dummy";
    screen->calls.clear();
    con->ToAttack();
    ASSERT_TRUE(runUntil([&] { return screen->count("UpDataBulletCount 29/30") == 1; }, 1.0));
    const std::vector<std::string> shot = screen->withoutAim();
    ASSERT_GE(shot.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(shot.begin(), shot.begin() + 3),
              (std::vector<std::string>{"UpDataBulletCount 29/30", "KillNpcImageCutRed", "OpenHitNpcSinght"}));
    screen->calls.clear();
    con->ToHuandan();
    ASSERT_TRUE(runUntil([&] { return !con->isHuanDan; }, 3.0));
    EXPECT_EQ(screen->withoutAim().front(), "CloseHitNpcSinght");
    EXPECT_EQ(screen->count("UpDataBulletCount 30/30"), 1u);
}

TEST_F(BattleScreenTest, TheDeathFadesTheHandedScreensOverlayAndReportsTheLossOnce) {
    body->Exit();
    EXPECT_EQ(screen->count("ShowDeadImage"), 1u);
    EXPECT_TRUE(gameOvers.empty());
    run(1.1);
    EXPECT_EQ(gameOvers, std::vector<bool>{false});
}

// A screen belongs to its world: the model of another world does not see it.
TEST_F(BattleScreenTest, AnotherWorldHasNoScreen) {
    engine::World other;
    EXPECT_EQ(BattleScreen::of(world), &*screen);
    EXPECT_EQ(BattleScreen::of(other), nullptr);
}

}  // namespace
}  // namespace battletest
