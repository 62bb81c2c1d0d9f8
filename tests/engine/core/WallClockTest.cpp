/*
 * Checks the clock that tests can move by hand and the global hook through which callers read
 * whichever clock is installed. A ManualWallClock starts at a local time with a zone offset and
 * changes only through set and advance. The system clock is only checked for plausible readings,
 * since its value differs from run to run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/WallClock.h"

namespace {

using engine::DateTime;
using engine::ManualWallClock;
using engine::TimeSpan;

TEST(ManualWallClock, MovesOnlyWhenSetOrAdvancedAndBothWays) {
    // The second argument is the zone's offset in minutes: 120 puts UTC two hours behind, at
    // 21:59:30.
    ManualWallClock clock(DateTime::fromParts(2024, 12, 31, 23, 59, 30), 120);
    EXPECT_EQ(clock.nowLocal(), clock.nowLocal());
    EXPECT_EQ(clock.nowUtc(), DateTime::fromParts(2024, 12, 31, 21, 59, 30));

    clock.advance(TimeSpan::fromSeconds(45));  // across midnight and the new year
    EXPECT_EQ(clock.nowLocal().toText(), "2025/01/01 00:00:15");
    EXPECT_EQ(clock.nowLocal().dayOfYear(), 1);

    clock.advance(TimeSpan::fromSeconds(-3600));  // the player set the device clock back
    EXPECT_EQ(clock.nowLocal().toText(), "2024/12/31 23:00:15");

    clock.set(DateTime::fromParts(2024, 2, 29));
    EXPECT_EQ(clock.nowLocal().toText(), "2024/02/29 00:00:00");
}

TEST(WallClock, InstalledClockIsWhatTheGameReadsUntilRestored) {
    ManualWallClock manual(DateTime::fromParts(2030, 5, 6, 7, 8, 9));
    const engine::WallClock* previous = engine::wallclock::install(&manual);
    EXPECT_EQ(engine::wallclock::nowLocal(), manual.nowLocal());
    // The span counts milliseconds, so 1000 moves second 9 to 10.
    manual.advance({1000});
    EXPECT_EQ(engine::wallclock::nowLocal().second(), 10);

    // The manual clock lives on this test's stack, so it must be uninstalled before the test
    // returns; otherwise later reads would go through a dangling pointer.
    engine::wallclock::install(previous);
    EXPECT_NE(&engine::wallclock::current(), &manual);
    EXPECT_NE(dynamic_cast<const engine::SystemWallClock*>(&engine::wallclock::current()), nullptr);
    engine::wallclock::install(&manual);
    engine::wallclock::install(nullptr);  // null also brings the system clock back
    EXPECT_NE(dynamic_cast<const engine::SystemWallClock*>(&engine::wallclock::current()), nullptr);
}

TEST(SystemWallClock, LocalAndUtcReadingsAreAtMostAZoneApart) {
    const engine::SystemWallClock clock;
    const DateTime utc = clock.nowUtc();
    const DateTime local = clock.nowLocal();
    EXPECT_GE(utc.year(), 2024);
    // Zones run from UTC-12 to UTC+14; a minute of slack covers the two reads.
    EXPECT_LE(std::abs((local - utc).totalHours()), 14.1);
}

}  // namespace
