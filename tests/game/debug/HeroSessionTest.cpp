// Hero runs played by the autoplay driver, headless, exactly as the program starts them
// (`vortane --headless --settings S --data-dir D --seconds N`): a run from level 1 to 3 watched
// frame by frame (the skill pick, the skills' effects, the spare magazines, the never-empty
// second gun, a revive and a loss), and the Hero soak, one chain per section of 11 from its first
// level to its last (or a loss), in CTests that run side by side.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "game/battle/hero/HeroScreen.h"
#include "game/battle/gun/PlayerCon.h"
#include "game/battle/body/PlayerMove.h"
#include "game/battle/hero/SkillEffects.h"
#include "game/battle/hero/SkillMananger.h"
#include "game/core/GameMananger.h"
#include "game/core/save/PlayerInfo.h"

#include "tests/game/GameRun.h"

namespace {

using gamerun::readSave;
using gamerun::writeSave;

struct Session {
    int exitCode = -1;
    std::vector<std::string> scenes;
    std::vector<int> levels;          // the scene index of each level scene played, in order
    std::vector<std::string> errors;  // error lines other than the chatter
    bool resultsShown = false;
    bool won = false;  // what the results screen was told
};

// One run of the program headless with the driver in Hero mode; `watch` sees every frame. The run
// ends a second after the results screen is up.
Session play(const std::filesystem::path& dir, const std::string& driverSettings, double seconds,
             const gamerun::FrameWatch& watch = {}) {
    Session s;
    double resultsAt = -1.0;
    const PlayerCon* lastRig = nullptr;
    const auto everyFrame = [&](engine::Application& app) {
        const engine::World& world = app.world();
        const std::string& name = world.activeScene().name();
        if (s.scenes.empty() || s.scenes.back() != name) s.scenes.push_back(name);
        if (PlayerCon::_instance && PlayerCon::_instance != lastRig && GameMananger::Instance)
            s.levels.push_back(GameMananger::Instance->GetSceneIndex());
        lastRig = PlayerCon::_instance;
        if (watch) watch(app);
        if (name == "BalanceScene") {
            s.resultsShown = true;
            if (GameMananger::Instance) s.won = GameMananger::Instance->GetFailure();
            if (resultsAt < 0.0) resultsAt = world.time().unscaledTime;
            if (world.time().unscaledTime - resultsAt > 1.0) app.quitAfterFrames(1);
        }
    };
    const gamerun::Run run = gamerun::runHeadless(dir, driverSettings, seconds, everyFrame);
    s.exitCode = run.exitCode;
    s.errors = run.errors();
    return s;
}

class HeroSession : public testing::Test {
protected:
    gamerun::ScratchDir scratch{"vortane-hero-session", gamerun::ScratchDir::Naming::ProcessAndTest};
    const std::filesystem::path dir = scratch.path();
    // A save the game made itself on a first start, so every field is as the game writes it.
    PlayerInfo freshSave() {
        EXPECT_EQ(play(dir, R"({"debug": {"autoplay": false}})", 0.5).exitCode, 0);
        std::optional<PlayerInfo> fresh = readSave(dir / "data");
        EXPECT_TRUE(fresh) << "the first start wrote no save";
        std::filesystem::remove_all(dir / "data");
        return fresh.value_or(PlayerInfo{});
    }
};

constexpr int kGunThatNeverRunsDry = 13;  // the second gun of a Hero run

// Levels 1 to 3 of a Hero run, with the main gun 14 and gun 13 second. The watcher checks each
// frame and steps in: in level 1 it nearly spends the clip (a reload); in level 2 it deals a
// lethal hit (the driver takes the revive video), then empties the spare magazines and nearly the
// clip (the main gun runs dry and the run swaps to gun 13); in
// level 3 it deals a lethal hit, and another after the driver's revive, which the driver gives
// up on (a loss).
TEST_F(HeroSession, LevelsOneToThreeChainPickSkillsReviveAndEndInALoss) {
    PlayerInfo record = freshSave();
    record.HandA = 14;
    record.HandB = kGunThatNeverRunsDry;
    record.herowave = 1;
    record.wave = 11;  // Hero mode opens in a chapter once its last normal level is reached
    writeSave(dir / "data", record);

    struct Watch {
        const HeroScreen* screen = nullptr;  // identity of the level's Hero panels
        int level = 0;
        bool sawPause = false;          // level 1: time stood still while the cards were up
        bool bodyMovedDuringPick = false;
        std::optional<engine::Vector3> bodyAtPick;
        std::vector<std::vector<SkillType>> offers;  // each pick's three cards
        std::vector<SkillType> picked;
        int addHpPicks = 0;
        std::vector<float> maxHpAfterAddHp;
        std::vector<std::pair<int, float>> seckillIntervals;  // stack count, interval
        int magazines = -1;              // last frame's spare magazines
        bool reloading = false;          // last frame's reload flag
        int reloadsSeen = 0;
        std::vector<std::string> magazineFaults;
        bool nearlyEmpty = false;        // level 1: the clip nearly spent by the watcher
        bool drained = false;            // level 2: magazines emptied by the watcher
        bool onGun13 = false;            // gun 13 in hand on this level
        bool sawGun13 = false;
        int gun13Shots = 0;
        int gun13Clip = -1;
        bool gun13RanDry = false;
        int lethalHits = 0;
        int endMagazines = 0;   // the last frame's magazines and whether its clip carries on
        bool endCarried = false;
        std::vector<std::pair<int, int>> chains;  // magazines at a chained level's start, expected
        int screenPicks = 0;    // picks and revives seen on this level's screen
        int screenRevives = 0;
        bool revived = false;
        bool protectedAfterRevive = false;
        double protectionStart = -1.0, protectionSeconds = -1.0;
        double protectedFor = 0.0;  // protected time seen while the protection lasted
        double levelTime = 0.0;
    } w;

    const std::string settings =
        R"({"debug": {"autoplay": true, "autoplay_mode": "hero", "autoplay_skill": "AddHp"}})";
    const Session s = play(dir, settings, 1800.0, [&](engine::Application& app) {
        engine::World& world = app.world();
        HeroScreen* hero = HeroScreen::instance;
        PlayerCon* con = PlayerCon::_instance;
        PlayerMove* body = PlayerMove::playerMove;
        ClassEnum::HeroData* run = Skill::SkillMananger::GetHero();
        if (!hero || !con || !body || !run || !GameMananger::Instance) {
            w.magazines = -1;
            return;
        }
        if (hero != w.screen) {  // a new level
            if (w.screen) {
                // A chained win brings one more magazine; the new level's loading takes one for
                // the main gun's clip unless the last level handed its clip on.
                const int expected = w.endMagazines + 1 - (w.endCarried ? 0 : 1);
                w.chains.emplace_back(run->bulletcount, expected);
            }
            w.screen = hero;
            w.level = GameMananger::Instance->GetSceneIndex();
            w.levelTime = 0.0;
            w.bodyAtPick.reset();
            w.magazines = run->bulletcount;
            w.reloading = con->isHuanDan || con->isShotgunHuanDan;
            w.onGun13 = false;
            w.screenPicks = 0;
            w.screenRevives = 0;
        }
        w.levelTime += world.time().deltaTime;
        // The pick: the level waits (time scale 0, the body stands) until a card is clicked.
        if (hero->pickOpen()) {
            if (!w.bodyAtPick) w.bodyAtPick = body->object().transform().position();
            if (world.time().timeScale == 0.0) w.sawPause = true;
            if (glm::length(body->object().transform().position() - *w.bodyAtPick) > 1e-4f) w.bodyMovedDuringPick = true;
        }
        // A pick happened this frame when the screen counted one more: read what it was.
        if (hero->picks > w.screenPicks) {
            w.screenPicks = hero->picks;
            w.offers.push_back(hero->offered);
            // The card the driver took: its preference when offered, else the first.
            SkillType took = hero->offered.front();
            for (SkillType k : hero->offered)
                if (k == SkillType::AddHp) took = k;
            w.picked.push_back(took);
            if (took == SkillType::AddHp) {
                ++w.addHpPicks;
                w.maxHpAfterAddHp.push_back(run->maxhp);
            }
            if (took == SkillType::Bullet) w.magazines += Skill::SkillBullet::kMagazinesPerPick;
            if (auto* kill = dynamic_cast<Skill::SkillSeckill*>(Skill::SkillMananger::GetSkillobj(SkillType::Seckill)))
                w.seckillIntervals.emplace_back(kill->GetCount(), kill->m_Time);
        }

        // Spare magazines: each reload that starts takes exactly one; nothing else moves them in
        // a level (the watcher's drain and the revive's top-up are accounted for below).
        const bool reloading = con->isHuanDan || con->isShotgunHuanDan;
        if (reloading && !w.reloading) {
            ++w.reloadsSeen;
            w.magazines = std::max(0, w.magazines - 1);
        }
        w.reloading = reloading;
        if (hero->revives > w.screenRevives) {  // a revive tops the magazines up to 3
            w.screenRevives = hero->revives;
            w.magazines = run->bulletcount;
        }
        if (w.magazines >= 0 && run->bulletcount != w.magazines)
            w.magazineFaults.push_back("level " + std::to_string(w.level) + ": " + std::to_string(run->bulletcount) +
                                       " spare magazines, expected " + std::to_string(w.magazines));
        w.magazines = run->bulletcount;
        w.endMagazines = run->bulletcount;
        w.endCarried = record.HandA == con->_gundata.ID && con->ShowGunbullet >= 1;

        // Gun 13 in a Hero run: shots never take a bullet.
        if (con->_gundata.ID == kGunThatNeverRunsDry && con->_currState != Transition::ToSwappedGuns) {
            if (!w.onGun13) w.gun13Clip = con->ShowGunbullet;
            w.onGun13 = w.sawGun13 = true;
            if (con->isFire) ++w.gun13Shots;
            if (con->ShowGunbullet < w.gun13Clip) w.gun13RanDry = true;
        }

        // Level 1: the clip nearly spent, so a reload takes a magazine. Level 2, after the revive:
        // the magazines and the clip nearly spent, so the main gun runs dry and the run swaps to
        // gun 13.
        if (w.level == 1 && w.levelTime > 0.5 && !w.nearlyEmpty && !hero->pickOpen() && !reloading) {
            con->ShowGunbullet = std::min(con->ShowGunbullet, 2);
            w.nearlyEmpty = true;
        }
        if (w.level == 2 && w.revived && !hero->reviveOpen() && !reloading && !w.drained &&
            con->_currState != Transition::ToHuandan && con->_currState != Transition::ToSwappedGuns) {
            run->bulletcount = 0;
            w.magazines = 0;
            con->ShowGunbullet = std::min(con->ShowGunbullet, 1);
            w.drained = true;
        }
        if (w.level == 2 && w.levelTime > 0.3 && w.lethalHits == 0 && body->hp > 0.0f) {
            ++w.lethalHits;
            body->damage(body->m_hp * 10.0f);
        }
        if (w.lethalHits == 1 && !w.revived && hero->revives == 1) {
            w.revived = true;
            w.protectedAfterRevive = body->IsResurrectionCd && body->hp == body->m_hp;
            w.protectionStart = world.time().time;
        }
        if (w.revived && w.protectionSeconds < 0.0 && w.level == 2) {
            if (!body->IsResurrectionCd) w.protectionSeconds = world.time().time - w.protectionStart;
            else w.protectedFor = world.time().time - w.protectionStart;  // so far, still protected
        }
        // Level 3: lethal hits (once protection is over) until the driver gives up.
        // Level 3: a lethal hit once the pick is done, and after the driver's revive another at
        // once (the watcher lifts the revive protection), which the driver gives up on.
        if (w.level == 3 && w.levelTime > 0.5 && body->hp > 0.0f && !hero->reviveOpen() && !hero->pickOpen()) {
            body->IsResurrectionCd = false;
            ++w.lethalHits;
            body->damage(body->m_hp * 10.0f);
        }
    });

    EXPECT_EQ(s.exitCode, 0);
    for (const std::string& e : s.errors) ADD_FAILURE() << "error line: " << e;
    // Levels 1 and 2 chain straight on; the loss in level 3 shows the results.
    EXPECT_EQ(s.levels, (std::vector<int>{1, 2, 3}));
    const auto results = std::find(s.scenes.begin(), s.scenes.end(), "BalanceScene");
    ASSERT_NE(results, s.scenes.end()) << "the run never showed its results";
    EXPECT_EQ(std::count(s.scenes.begin(), s.scenes.end(), "BalanceScene"), 1);
    EXPECT_EQ(std::count(s.scenes.begin(), results, "LoadScene"), 3) << "a won level did not chain through the loading screen";
    EXPECT_FALSE(s.won);

    // Level 1 paused for its pick with three different cards; levels 1 and 3 offered a pick.
    EXPECT_TRUE(w.sawPause);
    EXPECT_FALSE(w.bodyMovedDuringPick);
    ASSERT_EQ(w.offers.size(), 2u);
    for (const auto& cards : w.offers) {
        ASSERT_EQ(cards.size(), 3u);
        EXPECT_EQ(std::set<SkillType>(cards.begin(), cards.end()).size(), 3u);
    }
    // Each AddHp pick raises the maximum by 10 % of the run's 100: 110, then 120.
    for (std::size_t i = 0; i < w.maxHpAfterAddHp.size(); ++i)
        EXPECT_FLOAT_EQ(w.maxHpAfterAddHp[i], 100.0f * (1.0f + 0.1f * static_cast<float>(i + 1)));
    // The instant-kill interval: 30 s for one stack, 6 s less per further stack.
    for (const auto& [stacks, interval] : w.seckillIntervals)
        EXPECT_FLOAT_EQ(interval, std::max(0.0f, 30.0f - 6.0f * static_cast<float>(stacks - 1)));

    for (const std::string& f : w.magazineFaults) ADD_FAILURE() << f;
    ASSERT_EQ(w.chains.size(), 2u);
    for (const auto& [got, expected] : w.chains) EXPECT_EQ(got, expected) << "spare magazines after a chained win";
    EXPECT_GE(w.reloadsSeen, 1) << "the main gun never reloaded";
    EXPECT_TRUE(w.sawGun13) << "the run never swapped to gun 13";
    EXPECT_GT(w.gun13Shots, 0);
    EXPECT_FALSE(w.gun13RanDry);
    EXPECT_TRUE(w.revived) << "the lethal hit in level 2 was not revived";
    EXPECT_TRUE(w.protectedAfterRevive);
    // The protection lasts 5 s, unless the level was won sooner (the next level starts without).
    if (w.protectionSeconds >= 0.0) EXPECT_NEAR(w.protectionSeconds, 5.0, 0.1);
    else EXPECT_LT(w.protectedFor, 5.0 + 0.1);
    EXPECT_GT(std::max(w.protectionSeconds, w.protectedFor), 0.5);

    const std::optional<PlayerInfo> saved = readSave(dir / "data");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->herowave, 3);  // levels 1 and 2 won, level 3 lost
}

// The Hero soak: each section's chain from its first level (the save's Hero progress) to its last
// level or a loss, one CTest per section; no error line, no sanitizer finding, and the saved
// Hero progress one past the last level won.
class HeroSoak : public HeroSession, public testing::WithParamInterface<int> {};

TEST_P(HeroSoak, TheChainRunsToTheSectionsLastLevelOrALoss) {
    const int first = GetParam();
    PlayerInfo record = freshSave();
    record.herowave = first;
    // Hero mode opens in a chapter once its last normal level is reached.
    record.wave = std::max(record.wave, ((first + 10) / 11) * 11);
    writeSave(dir / "data", record);
    const Session s = play(dir, R"({"debug": {"autoplay": true, "autoplay_mode": "hero"}})", 3600.0);
    EXPECT_EQ(s.exitCode, 0);
    for (const std::string& e : s.errors) ADD_FAILURE() << "error line: " << e;
    ASSERT_TRUE(s.resultsShown) << "the chain never showed its results";
    ASSERT_FALSE(s.levels.empty());
    std::vector<int> expected;
    for (int level = first; level <= s.levels.back(); ++level) expected.push_back(level);
    EXPECT_EQ(s.levels, expected) << "the chain skipped or repeated a level";
    const int last = s.levels.back();
    if (s.won) EXPECT_EQ(last % 11, 0) << "a won chain ends on the section's last level";
    else EXPECT_LE(last, first + 10);
    const std::optional<PlayerInfo> saved = readSave(dir / "data");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->herowave, s.won ? last + 1 : last);
    std::printf("Hero chain from %d: levels %d to %d, %s\n", first, first, last, s.won ? "won" : "lost");
}

INSTANTIATE_TEST_SUITE_P(Sections, HeroSoak, testing::Range(1, 133, 11),
                         [](const testing::TestParamInfo<int>& info) {
                             return "From" + std::to_string(info.param) + "To" + std::to_string(info.param + 10);
                         });

}  // namespace
