#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "game/core/save/IOhelper.h"
#include "game/core/save/PlayerInfoRepair.h"
#include "game/core/save/SaveManangr.h"
#include "game/core/save/StringEncryption.h"
#include "tests/game/core/CoreFixtures.h"

namespace {

engine::DateTime startTime() { return engine::DateTime::fromParts(2024, 3, 14, 15, 9, 26); }
std::string nowText() { return startTime().toText(); }

SaveCipher testCipher() {
    SaveCipher cipher;
    cipher.key = "31415926";
    cipher.iv = {1, 2, 3, 4, 5, 6, 7, 8};
    return cipher;
}

// The save store on a scratch folder, fed with a stored JSON object that the test shapes.
class PlayerInfoRepairTest : public coretest::DataTablesTest {
protected:
    std::filesystem::path folder() const { return dir_.path() / "data"; }
    // A new save's JSON object, as the game writes it today.
    engine::Json freshJson() const { return *engine::parseJson(recordToJsonText(SaveManangr::FreshRecord())); }
    void writeSave(const engine::Json& record) {
        std::filesystem::create_directories(folder());
        ASSERT_TRUE(engine::fileio::writeAtomic(
            folder() / "XqData", StringEncryption::EncryptDES(engine::dumpJson(record), "31415926", testCipher().iv)));
    }
    std::unique_ptr<SaveManangr> started() {
        auto store = std::make_unique<SaveManangr>(SaveManangr::Config{folder(), testCipher(), nullptr});
        store->runCreationStep();
        return store;
    }

    coretest::ScratchDir dir_;
    coretest::ClockGuard clock_{startTime()};
};

TEST_F(PlayerInfoRepairTest, EmptyRecordLoadsAsANewSaveWithALinePerFilledField) {
    writeSave(engine::Json::object());
    engine::LogCapture log;
    auto store = started();
    const PlayerInfo& p = store->PlayerInfo();
    EXPECT_EQ(p.wave, 1);
    EXPECT_EQ(p.tili, 10);
    EXPECT_TRUE(p.MusicOpen);
    EXPECT_TRUE(p.SoundOpen);
    EXPECT_EQ(p.Sensitivity, 10);
    EXPECT_EQ(p.HandA, 13);
    ASSERT_EQ(p.weaponDatas.size(), 2u);
    EXPECT_EQ(p.weaponDatas[0].id, 13);
    EXPECT_EQ(p.weaponDatas[1].id, 14);
    EXPECT_EQ(p.WeaponLevelDamageList.size(), 20u);
    EXPECT_EQ(p.MissionComplete.size(), 3u) << "one flag per mission row";
    EXPECT_EQ(log.count("save: wave is missing; repaired to 1"), 1);
    EXPECT_EQ(log.count("save: MusicOpen is missing; repaired to true"), 1);
    EXPECT_EQ(log.count("save: weaponDatas is missing"), 1);
    EXPECT_FALSE(log.contains("save: gold ")) << "a field whose default is the new-save value is not reported";
}

TEST_F(PlayerInfoRepairTest, OlderSaveWithUnlockFlagsButNoOwnedGunsKeepsItsUnlockedGuns) {
    engine::Json old = freshJson();
    old.erase("weaponDatas");
    old["WeaponUnlock"] = {1, 0, 1};
    writeSave(old);
    auto store = started();
    const PlayerInfo& p = store->PlayerInfo();
    ASSERT_EQ(p.weaponDatas.size(), 2u);
    EXPECT_EQ(p.weaponDatas[0].id, 1);
    EXPECT_EQ(p.weaponDatas[1].id, 3);
}

TEST_F(PlayerInfoRepairTest, ValidRecordIsLeftAsItIsAndReportsNothing) {
    PlayerInfo record = SaveManangr::FreshRecord();
    record.wave = 500;
    record.gold = std::numeric_limits<int>::max();
    record.tili = 0;
    record.RecoverTime = startTime().addMinutes(50).toText();
    record.LastFreshMissionTime = startTime().addHours(23).toText();  // a time zone ahead, say
    record._CrossPromoteOpenWave = 0;
    const std::string before = recordToJsonText(record);
    engine::LogCapture log;
    EXPECT_EQ(PlayerInfoRepair::Repair(record, *engine::parseJson(before), SaveManangr::FreshRecord(), startTime()), 0);
    EXPECT_EQ(recordToJsonText(record), before);
    EXPECT_TRUE(log.lines.empty());
}

struct RangeCase {
    std::string key;
    engine::Json stored;
    std::function<int(const PlayerInfo&)> get;
    int repaired;
};

TEST_F(PlayerInfoRepairTest, OutOfRangeValuesAreClampedOneLineEachAndWrittenBackRepaired) {
    const int lowest = std::numeric_limits<int>::min();
    const RangeCase cases[] = {
        {"gold", -50, [](const PlayerInfo& p) { return p.gold; }, 0},
        {"diamond", -1, [](const PlayerInfo& p) { return p.diamond; }, 0},
        {"fighting", lowest, [](const PlayerInfo& p) { return p.fighting; }, 0},
        {"wave", 0, [](const PlayerInfo& p) { return p.wave; }, 1},
        {"wave", -3, [](const PlayerInfo& p) { return p.wave; }, 1},
        {"wave", 501, [](const PlayerInfo& p) { return p.wave; }, 500},
        {"herowave", 0, [](const PlayerInfo& p) { return p.herowave; }, 1},
        {"trueWave", 9999, [](const PlayerInfo& p) { return p.trueWave; }, 500},
        {"tili", -2, [](const PlayerInfo& p) { return p.tili; }, 0},
        {"tili", 11, [](const PlayerInfo& p) { return p.tili; }, 10},
        {"DifGold", -7, [](const PlayerInfo& p) { return p.DifGold; }, 0},
        {"_Offlineearnings", -6000, [](const PlayerInfo& p) { return p._Offlineearnings; }, 0},
        {"HeadShotNum", -1, [](const PlayerInfo& p) { return p.HeadShotNum; }, 0},
        {"CheckInTime", 8, [](const PlayerInfo& p) { return p.CheckInTime; }, 7},
        {"_CrossPromoteOpenWave", lowest, [](const PlayerInfo& p) { return p._CrossPromoteOpenWave; }, 12},
        {"WeaponLevelDamageList", {3, -1, -5}, [](const PlayerInfo& p) { return p.WeaponLevelDamageList[2]; }, 0},
        {"weaponDatas", {{{"id", 13}, {"lv", 0}, {"count", -4}, {"grade", 2}}},
         [](const PlayerInfo& p) { return p.weaponDatas[0].lv; }, 1},
    };
    for (const RangeCase& c : cases) {
        engine::Json stored = freshJson();
        stored[c.key] = c.stored;
        writeSave(stored);
        engine::LogCapture log;
        {
            auto store = started();
            EXPECT_EQ(c.get(store->PlayerInfo()), c.repaired) << c.key << " " << engine::dumpJson(c.stored);
            EXPECT_EQ(log.count("save: " + c.key), c.key == "weaponDatas" ? 2 : 1) << c.key;
            ASSERT_TRUE(store->ManualSave());
        }
        std::optional<PlayerInfo> onDisk = IOhelper::GteData(folder(), testCipher());
        ASSERT_TRUE(onDisk);
        EXPECT_EQ(c.get(*onDisk), c.repaired) << c.key << ": the repaired value is what is written back";
    }
}

struct StampCase {
    std::string key;
    std::string stored;
    std::function<std::string(const PlayerInfo&)> get;
    std::string expected;
};

TEST_F(PlayerInfoRepairTest, PastEventStampsMoreThanADayAheadAreTakenAsNow) {
    const std::string tomorrowAndAMinute = startTime().addDays(1).addMinutes(1).toText();
    const std::string inTwentyHours = startTime().addHours(20).toText();
    const StampCase cases[] = {
        {"LastFreshMissionTime", "2100/01/01 00:00:00", [](const PlayerInfo& p) { return p.LastFreshMissionTime; }, nowText()},
        {"LastFreshMissionTime", "9999/12/31 23:59:59", [](const PlayerInfo& p) { return p.LastFreshMissionTime; }, nowText()},
        {"LastFreshMissionTime", tomorrowAndAMinute, [](const PlayerInfo& p) { return p.LastFreshMissionTime; }, nowText()},
        {"LastFreshMissionTime", inTwentyHours, [](const PlayerInfo& p) { return p.LastFreshMissionTime; }, inTwentyHours},
        {"LastCheckTime", "2100/01/01 00:00:00", [](const PlayerInfo& p) { return p.LastCheckTime; }, nowText()},
        {"FreePrizeTime", "2100/01/01 00:00:00", [](const PlayerInfo& p) { return p.FreePrizeTime; }, nowText()},
        {"_StoreBoxDate", "2100/01/01 00:00:00", [](const PlayerInfo& p) { return p._StoreBoxDate; }, nowText()},
        {"dateTime", "2100/01/01 00:00:00", [](const PlayerInfo& p) { return p.dateTime; }, nowText()},
        {"LastSmallBox", "2100/01/01 00:00:00", [](const PlayerInfo& p) { return p.LastSmallBox; }, nowText()},
        {"boxDatas", "2100/01/01 00:00:00", [](const PlayerInfo& p) { return p.boxDatas[0].nowTime; }, nowText()},
        // Meant to lie ahead: kept within what 3 missing points take (tili is 7 below).
        {"RecoverTime", "2100/01/01 00:00:00", [](const PlayerInfo& p) { return p.RecoverTime; },
         startTime().addMinutes(15).toText()},
        {"RecoverTime", startTime().addMinutes(40).toText(), [](const PlayerInfo& p) { return p.RecoverTime; },
         startTime().addMinutes(40).toText()},
    };
    for (const StampCase& c : cases) {
        engine::Json stored = freshJson();
        stored["tili"] = 7;
        if (c.key == "boxDatas")
            stored["boxDatas"] = {{{"Id", 2}, {"Min", 5}, {"SecondsTime", 0}, {"nowTime", c.stored}, {"index", 0}}};
        else
            stored[c.key] = c.stored;
        writeSave(stored);
        engine::LogCapture log;
        auto store = started();
        EXPECT_EQ(c.get(store->PlayerInfo()), c.expected) << c.key << " " << c.stored;
        EXPECT_EQ(log.count("save: " + c.key), c.expected == c.stored ? 0 : 1) << c.key << " " << c.stored;
    }
}

TEST_F(PlayerInfoRepairTest, ADailyResetStampedInTheFutureNoLongerHoldsBackTheNextDay) {
    engine::Json stored = freshJson();
    stored["LastFreshMissionTime"] = "2100/01/01 00:00:00";
    writeSave(stored);
    {
        auto store = started();
        ASSERT_TRUE(store->SaveQuit(0.0f, 0));
    }
    clock_.clock().advance(engine::TimeSpan::fromSeconds(86400));
    auto store = started();
    const std::optional<engine::DateTime> last = engine::DateTime::parse(store->PlayerInfo().LastFreshMissionTime);
    ASSERT_TRUE(last);
    EXPECT_LT(last->dayOfYear(), engine::wallclock::nowLocal().dayOfYear()) << "the next day's reset can run";
}

}  // namespace
