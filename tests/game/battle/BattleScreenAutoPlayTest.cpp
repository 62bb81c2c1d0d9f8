// A level played by the autoplay driver, headless, exactly as the program runs it, with the real
// battle screen; every frame the test reads the screen's state against the battle's own state:
// the ammunition text, the enemy counter from the first frame, the hit-point bars after a hit,
// the floating numbers' pool, the kill feed's lines, the medals, the enemy pointer and the elite
// countdown marker.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "game/battle/screen/GridCon.h"
#include "game/battle/body/PlayerMove.h"
#include "game/battle/screen/UICon.h"
#include "game/battle/waves/WaveMnanger.h"
#include "game/core/GameMananger.h"
#include "game/core/save/PlayerInfo.h"

#include "tests/game/GameRun.h"

namespace {

// A level long enough for reloads and kill lines that expire; the driver wins it (and is rarely
// hit: the bars after a hit are checked whenever a hit comes, and in UIConTest).
constexpr int kLevel = 6;

// The save the game wrote on its first start, moved on to `level` with the game's own codec.
bool moveSaveTo(const std::filesystem::path& dataDir, int level) {
    std::optional<PlayerInfo> record = gamerun::readSave(dataDir);
    if (!record) return false;
    record->wave = level;
    gamerun::writeSave(dataDir, *record);
    return true;
}

struct Watch {
    int levelFrames = 0;
    std::string firstCounter, firstCounterWanted;
    int counterMismatches = 0;
    std::vector<std::string> ammo;
    int hits = 0, unsettledBars = 0;
    float lastHp = -1.0f;
    double lastHitAt = -1.0;
    std::size_t poolMax = 0, numbers = 0;
    std::deque<double> killTimes;
    int kills = 0, feedTooLong = 0, feedTooShort = 0, wrongMedals = 0, headKills = 0, bodyKills = 0, wrongMarks = 0;
    int headCount = 0;
    double noTargetSince = -1.0, targetSince = -1.0;
    int pointerShownWithoutTarget = 0, pointerHiddenWithTarget = 0, targetFrames = 0, noTargetFrames = 0;
    std::set<std::string> eliteTexts;
};

// The lines of the kill feed now alive, newest last.
std::vector<const GridCon*> feedLines(const UICon& screen) {
    std::vector<const GridCon*> lines;
    const GridPanel* feed = screen.gridPanel.get();
    if (!feed || !feed->gridParent.get()) return lines;
    for (const auto& child : feed->gridParent.get()->object().children())
        if (const GridCon* line = child->getComponent<GridCon>(); line && child->activeSelf() && !child->destroyQueued())
            lines.push_back(line);
    return lines;
}

void observe(engine::World& world, Watch& w) {
    UICon* screen = UICon::instance;
    WaveMnanger* waves = WaveMnanger::_instance;
    const PlayerMove* body = PlayerMove::playerMove;
    if (!screen || !screen->listening() || !waves || !body || !world.activeScene().name().starts_with("Level_")) return;
    const double now = world.time().unscaledTime;
    const std::string counter = screen->_enemyCountText ? screen->_enemyCountText.get()->text() : "";
    const std::string wanted = std::to_string(waves->_enemyCount) + "/" + std::to_string(waves->_MaxenemyCount);
    if (++w.levelFrames == 1) {
        w.firstCounter = counter;
        w.firstCounterWanted = wanted;
    } else if (counter != wanted) {
        ++w.counterMismatches;
    }
    if (w.ammo.empty() || w.ammo.back() != screen->bulletText) w.ammo.push_back(screen->bulletText);

    // Hit points: 0.8 s (unscaled) after the last change both bars stand at the body's ratio.
    if (w.lastHp >= 0.0f && body->hp != w.lastHp) {
        ++w.hits;
        w.lastHitAt = now;
    }
    w.lastHp = body->hp;
    if (w.lastHitAt >= 0.0 && now - w.lastHitAt > 0.85 && body->hp > 0.0f) {
        const float ratio = body->GetHpRo();
        const float a = screen->playerHpSlider.get()->fillAmount(), b = screen->playerHpSlider2.get()->fillAmount();
        if (std::abs(a - ratio) > 1e-3f || std::abs(b - ratio) > 1e-3f) ++w.unsettledBars;
    }

    w.poolMax = std::max(w.poolMax, screen->textMoves.size());
    w.numbers = screen->floatingNumbers.size();

    // Kills: a line per kill kept 10 s and faded for 1 s; the medal by the head-shot count.
    const int headCount = GameMananger::Instance ? GameMananger::Instance->GetGameData().headCount : 0;
    if (screen->kills > w.kills) {
        const bool head = headCount > w.headCount;
        (head ? w.headKills : w.bodyKills) += 1;
        if (screen->lastMedalGold != head) ++w.wrongMedals;
        const std::vector<const GridCon*> lines = feedLines(*screen);
        if (lines.empty() || lines.back()->headShotImage.get()->activeSelf() != head) ++w.wrongMarks;
        for (int k = w.kills; k < screen->kills; ++k) w.killTimes.push_back(now);
        w.kills = screen->kills;
    }
    w.headCount = headCount;
    // (The level ends within 11 s of its last kills; UIConTest follows a line to its end.)
    while (!w.killTimes.empty() && now - w.killTimes.front() > 11.2) w.killTimes.pop_front();
    const auto within = [&](double seconds) {
        return std::count_if(w.killTimes.begin(), w.killTimes.end(), [&](double t) { return now - t <= seconds; });
    };
    const auto alive = static_cast<long>(feedLines(*screen).size());
    if (alive > within(11.05)) ++w.feedTooLong;
    if (alive < within(10.95)) ++w.feedTooShort;

    // The pointer: shown while the wave manager has a target out of view, gone 0.1 s after.
    const bool target = waves->GetTargetObj() != nullptr;
    const float pointer = screen->pointToIamge ? screen->pointToIamge.get()->alpha() : -1.0f;
    if (target) {
        if (w.targetSince < 0.0) w.targetSince = now;
        w.noTargetSince = -1.0;
        ++w.targetFrames;
        if (now - w.targetSince > 0.4 && pointer < 0.99f) ++w.pointerHiddenWithTarget;
    } else {
        if (w.noTargetSince < 0.0) w.noTargetSince = now;
        w.targetSince = -1.0;
        ++w.noTargetFrames;
        if (now - w.noTargetSince > 0.15 && pointer > 0.0f) ++w.pointerShownWithoutTarget;
    }
    if (const CdTime* elite = screen->SpinCdTime.get(); elite && elite->cdText && elite->transform().localScale().x > 0.0f)
        w.eliteTexts.insert(elite->cdText.get()->text());
}

TEST(BattleScreenAutoPlay, ALevelShowsTheBattleAsItGoes) {
    const gamerun::ScratchDir scratch("vortane-battle-screen-auto");
    const std::filesystem::path& dir = scratch.path();
    Watch w;
    bool results = false;
    const auto run = [&](bool autoplay, double seconds) {
        const gamerun::Run played =
            gamerun::runHeadless(dir, gamerun::autoplaySettings(autoplay), seconds, [&](engine::Application& app) {
                if (!autoplay) return;
                observe(app.world(), w);
                if (app.world().activeScene().name() == "BalanceScene" && !results) {
                    results = true;
                    app.quitAfterFrames(1);
                }
            });
        EXPECT_EQ(played.exitCode, 0);
    };
    run(false, 0.5);  // the first start writes the save
    ASSERT_TRUE(moveSaveTo(dir / "data", kLevel));
    run(true, 900);
    ASSERT_TRUE(results) << "level " << kLevel << " never ended";

    // "remaining/total" from the first frame on, and always what the wave manager counts.
    EXPECT_EQ(w.firstCounter, w.firstCounterWanted);
    EXPECT_NE(w.firstCounter, "0/0");
    EXPECT_EQ(w.counterMismatches, 0);

    // The ammunition: the full clip first, then one shot at a time down, and back to full on reloads.
    ASSERT_GE(w.ammo.size(), 3u);
    std::string seen;
    for (const std::string& a : w.ammo) seen += a + " ";
    SCOPED_TRACE("ammunition texts: " + seen);
    const std::string full = w.ammo.front();
    const auto count = [](const std::string& a) { return std::stoi(a.substr(0, a.find('/'))); };
    ASSERT_NE(full.find('/'), std::string::npos) << full;
    int reloads = 0;
    for (std::size_t i = 1; i < w.ammo.size(); ++i) {
        ASSERT_NE(w.ammo[i].find('/'), std::string::npos) << w.ammo[i];
        if (w.ammo[i] == full) ++reloads;
        else EXPECT_EQ(count(w.ammo[i]), count(w.ammo[i - 1]) - 1) << w.ammo[i - 1] << " then " << w.ammo[i];
    }
    EXPECT_GE(reloads, 1) << "the driver never reloaded";

    EXPECT_EQ(w.unsettledBars, 0) << "hit-point bars not settled 0.8 s after a hit";

    EXPECT_GT(w.numbers, w.poolMax) << "floating numbers are not reused";
    EXPECT_LE(w.poolMax, 40u);

    EXPECT_GE(w.kills, 3);
    EXPECT_EQ(w.wrongMedals, 0) << "the medal is gold for a head shot, silver otherwise";
    EXPECT_EQ(w.wrongMarks, 0) << "the kill line's head-shot mark";
    EXPECT_EQ(w.feedTooLong, 0) << "kill lines outlive 11 s";
    EXPECT_EQ(w.feedTooShort, 0) << "kill lines gone before 10 s";

    EXPECT_GT(w.targetFrames + w.noTargetFrames, 0);
    EXPECT_EQ(w.pointerShownWithoutTarget, 0) << "the pointer shows with no enemy to point at";
    EXPECT_EQ(w.pointerHiddenWithTarget, 0) << "the pointer hides while an enemy is out of view";

    if (!w.eliteTexts.empty()) {
        EXPECT_TRUE(w.eliteTexts.count("3.0")) << "the elite marker starts at 3.0";
        EXPECT_TRUE(w.eliteTexts.count("0.1")) << "the elite marker counts down to 0.1";
    }
}

}  // namespace
