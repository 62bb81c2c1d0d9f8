// What a session leaves for the next when it ends by a signal: the built program runs as a
// process of its own on a data folder, is killed or sent a quit signal at a moment its log names,
// and the test reads the save it left with the game's own codec; then a second process starts
// from that save. Each session plays level 1 from a first start with the autoplay driver.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "game/core/save/PlayerInfo.h"

#include "tests/game/GameRun.h"

namespace {

using gamerun::GameProcess;

// Real seconds level 1 may take to reach its results screen under the sanitizers on a loaded
// machine (about half a minute on an idle one), and for anything else a process is waited for.
constexpr double kBattleTimeout = 600.0;
constexpr double kProcessTimeout = 120.0;
constexpr const char* kTallyLine = "UIBalancePanel: level 1 won; the tally is ";
constexpr const char* kPaidSaveLine = "save: written after the results screen paid";

// The gold figure of the tally line (the screen's plain gold), or -1.
int tallyOf(const GameProcess& session) {
    for (const std::string& line : session.lines())
        if (const std::size_t at = line.find(kTallyLine); at != std::string::npos)
            return std::atoi(line.c_str() + at + std::strlen(kTallyLine));
    return -1;
}

// A first start of its own writes the fresh save the session then plays from.
std::optional<PlayerInfo> firstStart(const std::filesystem::path& dir) {
    GameProcess first(dir, gamerun::autoplaySettings(false), 0.5);
    EXPECT_EQ(first.wait(kProcessTimeout), 0) << first.output();
    std::optional<PlayerInfo> fresh = gamerun::readSave(dir / "data");
    EXPECT_TRUE(fresh) << "the first start wrote no save the codec reads";
    if (fresh) {
        EXPECT_EQ(fresh->wave, 1);
    }
    return fresh;
}

// A restart on the save the session left: the menu comes up and the program quits there. Level
// and gold stay as they were: nothing is paid a second time.
// After a session that won level 1 and then ended: the battle's paid save was written once, and the
// save holds level 2 and the fresh save's gold plus the battle's tally.
void expectLevelOneKeptWithItsTally(const GameProcess& session, const std::filesystem::path& dir,
                                    const PlayerInfo& fresh) {
    EXPECT_EQ(session.count(kPaidSaveLine), 1) << session.output();
    const int tally = tallyOf(session);
    ASSERT_GT(tally, 0);
    const std::optional<PlayerInfo> kept = gamerun::readSave(dir / "data");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->wave, 2);
    EXPECT_EQ(kept->gold, fresh.gold + tally);
}

void expectARestartPaysNothing(const std::filesystem::path& dir, const PlayerInfo& kept) {
    GameProcess again(dir, gamerun::autoplaySettings(false), 3.0);
    EXPECT_EQ(again.wait(kProcessTimeout), 0) << again.output();
    EXPECT_EQ(again.count("UIBalancePanel:"), 0) << "the results screen came back";
    const std::optional<PlayerInfo> after = gamerun::readSave(dir / "data");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->wave, kept.wave);
    EXPECT_EQ(after->gold, kept.gold);
}

// Killed (SIGKILL: no handler, no quit path) right after the won battle was collected, as the
// next one starts: the save holds the level and the gold (it used to be the session's first
// save, so both were lost).
TEST(BattleKeptSession, AKillRightAfterAWonBattleKeepsItsLevelAndGold) {
    const gamerun::ScratchDir root("vortane-kept", gamerun::ScratchDir::Naming::ProcessAndTest);
    const std::optional<PlayerInfo> fresh = firstStart(root.path());
    ASSERT_TRUE(fresh);
    {
        GameProcess session(root.path(), gamerun::autoplaySettings(true), 1800.0);
        ASSERT_TRUE(session.waitForLine(kTallyLine, kBattleTimeout)) << session.output();
        ASSERT_TRUE(session.waitForLine("autoplay: battle 2 started", kProcessTimeout)) << session.output();
        session.signal(SIGKILL);
        EXPECT_EQ(session.wait(kProcessTimeout), -SIGKILL);
        ASSERT_NO_FATAL_FAILURE(expectLevelOneKeptWithItsTally(session, root.path(), *fresh));
    }
    expectARestartPaysNothing(root.path(), *gamerun::readSave(root.path() / "data"));
}

// A quit signal with the results screen up (the driver leaves it there): the program ends through
// the quit path, which pays the screen's plain tally once before the save. It used to save the
// level as won and never pay its gold.
class BattleKeptQuitSession : public testing::TestWithParam<int> {};

TEST_P(BattleKeptQuitSession, AQuitSignalOnTheResultsScreenKeepsTheLevelAndItsGoldOnce) {
    const gamerun::ScratchDir root("vortane-kept", gamerun::ScratchDir::Naming::ProcessAndTest);
    const std::optional<PlayerInfo> fresh = firstStart(root.path());
    ASSERT_TRUE(fresh);
    {
        GameProcess session(root.path(), R"({"debug": {"autoplay": true, "autoplay_collect": false}})", 1800.0);
        ASSERT_TRUE(session.waitForLine(kTallyLine, kBattleTimeout)) << session.output();
        session.signal(GetParam());
        EXPECT_EQ(session.wait(kProcessTimeout), 0) << session.output();
        ASSERT_NO_FATAL_FAILURE(expectLevelOneKeptWithItsTally(session, root.path(), *fresh));
    }
    expectARestartPaysNothing(root.path(), *gamerun::readSave(root.path() / "data"));
}

INSTANTIATE_TEST_SUITE_P(BattleKeptSession, BattleKeptQuitSession, testing::Values(SIGTERM, SIGINT),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGTERM ? "SIGTERM" : "SIGINT");
                         });

// A quit signal in the first moments, while the game is being set up, takes the quit path at the
// first frame: the save is written as at any quit (its quit time stamped). It used to end the
// process on the spot. Run in a child process, so the fault shows as a child killed.
TEST(BattleKeptSession, AQuitSignalWhileTheGameStartsTakesTheQuitPath) {
    const gamerun::ScratchDir root("vortane-kept", gamerun::ScratchDir::Naming::ProcessAndTest);
    std::optional<PlayerInfo> fresh = firstStart(root.path());
    ASSERT_TRUE(fresh);
    const std::string longAgo = engine::DateTime::fromParts(2020, 1, 1).toText();
    fresh->dateTime = longAgo;
    gamerun::writeSave(root.path() / "data", *fresh);

    const engine::CommandLine cl = gamerun::framesCommandLine(root.path(), {.frames = 600});
    const pid_t child = ::fork();
    if (child == 0) {
        engine::log::setMinimumLevel(engine::LogLevel::Info);  // the loop's closing line
        const gamerun::Run run = gamerun::run(cl, {}, [] { std::raise(SIGTERM); });
        ::_exit(run.exitCode != 0 ? 1 : run.count("quit after 0 frames") != 1 ? 2 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_FALSE(WIFSIGNALED(status)) << "the child was ended by " << strsignal(WTERMSIG(status));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the run failed, 2: frames ran before the quit";
    const std::optional<PlayerInfo> after = gamerun::readSave(root.path() / "data");
    ASSERT_TRUE(after);
    EXPECT_NE(after->dateTime, longAgo) << "the quit write did not run";
    EXPECT_EQ(after->wave, fresh->wave);
    EXPECT_EQ(after->gold, fresh->gold);
}

}  // namespace
