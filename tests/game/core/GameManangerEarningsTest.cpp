// The earnings arithmetic on its own: no world, no save.

#include <gtest/gtest.h>

#include <limits>

#include "game/core/GameManangerEarnings.h"

namespace {

engine::TimeSpan seconds(double s) { return engine::TimeSpan::fromSeconds(s); }

// Saved amounts and hours away go in, and the two pots come out. The text in what describes the
// row; the generated test names use the index.
struct AwayCase {
    const char* what;
    int savedOnline;
    int savedOffline;
    double hoursAway;
    float online;
    int offline;
};

class AwayEarningsTest : public testing::TestWithParam<AwayCase> {};

TEST_P(AwayEarningsTest, WholeHoursAddUpAndBothPotsAreCapped) {
    const AwayCase& c = GetParam();
    const gameearnings::AwayEarnings away = gameearnings::awayEarnings(c.savedOnline, c.savedOffline, c.hoursAway);
    EXPECT_FLOAT_EQ(away.online, c.online);
    EXPECT_EQ(away.offline, c.offline);
}

// An away hour adds 1800 to the offline pot: 2.7 hours count as 2, so 100 + 3600 = 3700, and 5000
// + 1800 = 6800 is cut to 6000. The online pot gains nothing from time away and is just capped.
INSTANTIATE_TEST_SUITE_P(
    Cases, AwayEarningsTest,
    testing::Values(AwayCase{"less than an hour earns nothing", 10, 5, 0.99, 10.0f, 5},
                    AwayCase{"only whole hours count", 0, 100, 2.7, 0.0f, 100 + 2 * 1800},
                    AwayCase{"a clock set back keeps what was saved", 0, 700, -30.0, 0.0f, 700},
                    AwayCase{"the offline pot stops at 6000", 0, 5000, 1.0, 0.0f, 6000},
                    AwayCase{"the online pot stops at 6000", 7000, 0, 0.0, 6000.0f, 0},
                    AwayCase{"years away do not overflow", 0, 0, 1e12, 0.0f, 6000}),
    [](const testing::TestParamInfo<AwayCase>& info) { return "Case" + std::to_string(info.index); });

TEST(OnlineAccrualTest, OnlyTheSecondsPartOfTheGapCountsAndTheCeilingStopsIt) {
    struct Step {
        float pot;
        double gapSeconds;
        bool due;
        float gold;  // at 60 gold a minute
    };
    // A gap of 60 s has a seconds part of 0, so nothing is due, and 65 s counts as 5. At 60 gold a
    // minute a whole second pays 1 gold, so 5.5 s pays 5. A pot of 99999 still takes a step, but
    // 99999.5 doesn't.
    for (const Step& s : {Step{0.0f, 0.9, false, 0.0f}, Step{0.0f, 1.0, true, 1.0f}, Step{0.0f, 5.5, true, 5.0f},
                          Step{0.0f, 60.0, false, 0.0f}, Step{0.0f, 65.0, true, 5.0f},
                          Step{99999.0f, 3.0, true, 3.0f}, Step{99999.5f, 3.0, false, 3.0f}}) {
        SCOPED_TRACE(testing::Message() << "pot " << s.pot << ", gap " << s.gapSeconds << " s");
        EXPECT_EQ(gameearnings::onlineStepDue(s.pot, seconds(s.gapSeconds)), s.due);
        // The gold of a row is compared only when its step is due.
        if (s.due) {
            EXPECT_FLOAT_EQ(gameearnings::onlineStepGold(60.0f, seconds(s.gapSeconds)), s.gold);
        }
    }
    EXPECT_FLOAT_EQ(gameearnings::onlineStepGold(120.0f, seconds(2.0)), 4.0f);
}

TEST(OnlineAccrualTest, CollectingPaysWholeGoldTimesTheFactorWithoutOverflow) {
    EXPECT_EQ(gameearnings::collectedOnlineGold(1, 12.9f), 12);
    // The fraction goes before the factor is applied: 3 times 12 is 36, while 3 times 12.9 would
    // round down to 38.
    EXPECT_EQ(gameearnings::collectedOnlineGold(3, 12.9f), 36);
    // The product, 9999900000, doesn't fit an int, so the result stops at the maximum.
    EXPECT_EQ(gameearnings::collectedOnlineGold(100000, 99999.0f), std::numeric_limits<int>::max());
    // Converting NaN to int is undefined in C++, so it needs an answer of its own, here 0.
    EXPECT_EQ(gameearnings::clampToInt(std::numeric_limits<double>::quiet_NaN()), 0);
}

}  // namespace
