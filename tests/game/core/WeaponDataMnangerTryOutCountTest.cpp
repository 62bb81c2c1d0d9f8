#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/core/guns/WeaponDataMnanger.h"
#include "tests/game/core/CoreFixtures.h"

namespace {

// The results screen counts a finished normal battle for the gun try-out only when more than two
// minutes have passed since the last offer, and never beyond five.
struct CountCase {
    std::string name;
    const char* lastOffer;  // _trialWeaponTime; now is 2024/03/14 15:09:26
    int before;
    int after;
};

class TryOutCountTest : public testing::TestWithParam<CountCase> {};

TEST_P(TryOutCountTest, CountsOnlyOutsideTheTwoMinutesAfterAnOffer) {
    const CountCase& c = GetParam();
    coretest::ClockGuard clock(engine::DateTime::fromParts(2024, 3, 14, 15, 9, 26));
    engine::World world;
    WeaponDataMnanger& service = WeaponDataMnanger::Get(world);
    world.step(1.0 / 60.0);  // started: the last offer a day ago
    service._trialWeaponTime = c.lastOffer;
    service._addUpWave = c.before;
    service.AddUpWave();
    EXPECT_EQ(service._addUpWave, c.after);
}

INSTANTIATE_TEST_SUITE_P(WeaponDataMnanger, TryOutCountTest, testing::Values(
    CountCase{"AnOfferADayAgoCounts", "2024/03/13 15:09:26", 0, 1},
    CountCase{"AnOfferTwoMinutesAgoDoesNotCount", "2024/03/14 15:07:26", 2, 2},
    CountCase{"AnOfferJustOverTwoMinutesAgoCounts", "2024/03/14 15:07:25", 2, 3},
    CountCase{"TheCountStopsAtFive", "2024/03/13 15:09:26", 5, 5},
    CountCase{"NoOfferYetCounts", "", 4, 5}),
    [](const auto& info) { return info.param.name; });

TEST(WeaponDataMnanger, MinutesBetweenTwoDateTextsAreFractional) {
    EXPECT_FLOAT_EQ(WeaponDataMnanger::GetDateTime("2024/03/14 15:09:26", "2024/03/14 15:07:56"), 1.5f);
    engine::LogCapture log;
    // A clock that does not read as a date counts as long ago, so it never blocks the offer.
    EXPECT_EQ(WeaponDataMnanger::GetDateTime("not a date", "2024/03/14 15:07:56"),
              std::numeric_limits<float>::infinity());
    EXPECT_EQ(log.count("is no date"), 1);
}

}  // namespace
