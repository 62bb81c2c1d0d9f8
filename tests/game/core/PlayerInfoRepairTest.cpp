/*
 * Checks that a save with missing, out-of-range or future values loads as a playable record and
 * that the repair is reported and kept. Most tests take the JSON of a new save, spoil one field,
 * encrypt it into the scratch folder and let a SaveManangr load it. They then compare the record
 * in memory, the log lines and, for the range and table cases, what ManualSave wrote to disk. The
 * clock is held at a fixed time so that repaired stamps can be compared exactly. A log capture has
 * to exist before the store starts, since the repair happens during that start.
 */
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

// Both the test clock and the expected stamps come from here, so a stamp repaired to the current
// time equals nowText() to the second.
engine::DateTime startTime() { return engine::DateTime::fromParts(2024, 3, 14, 15, 9, 26); }
std::string nowText() { return startTime().toText(); }

// Used for writing the file, for the store and for reading back. writeSave repeats the key as a
// literal, so the two have to change together or the store can't decrypt the file.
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
    // The ASSERT works here because the function returns void, but it leaves only this helper:
    // after a failed write the calling test still runs on.
    void writeSave(const engine::Json& record) {
        std::filesystem::create_directories(folder());
        ASSERT_TRUE(engine::fileio::writeAtomic(
            folder() / "XqData", StringEncryption::EncryptDES(engine::dumpJson(record), "31415926", testCipher().iv)));
    }
    // After runCreationStep the record is loaded and repaired, so callers can read PlayerInfo() at
    // once. Each call builds a new store from the file on disk, which is how a test plays a
    // restart of the game.
    std::unique_ptr<SaveManangr> started() {
        auto store = std::make_unique<SaveManangr>(SaveManangr::Config{folder(), testCipher(), nullptr});
        store->runCreationStep();
        return store;
    }

    // One folder for each test. Loops inside a test write the same file again, so a case sees only
    // its own save.
    coretest::ScratchDir dir_;
    // Holds the wall clock for the life of the fixture; a test moves it on through
    // clock().advance.
    coretest::ClockGuard clock_{startTime()};
};

TEST_F(PlayerInfoRepairTest, EmptyRecordLoadsAsANewSaveWithALinePerFilledField) {
    // An object without keys still decrypts and parses, so this goes through the field repair and
    // not through the handling of an unreadable file.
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
    // The flag at index i stands for gun i + 1, so {1, 0, 1} gives guns 1 and 3. weaponDatas is
    // erased above because the flags count only when that list is missing.
    old["WeaponUnlock"] = {1, 0, 1};
    writeSave(old);
    auto store = started();
    const PlayerInfo& p = store->PlayerInfo();
    ASSERT_EQ(p.weaponDatas.size(), 2u);
    EXPECT_EQ(p.weaponDatas[0].id, 1);
    EXPECT_EQ(p.weaponDatas[1].id, 3);
}

// Values that sit on or near a limit and must pass: wave 500 is the highest allowed, and with tili
// at 0 the ten missing points take five minutes each, which makes the 50 minutes of RecoverTime.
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
    // Calls the repair directly, without a file. The parsed JSON goes in beside the record because
    // a missing key can't be told from a stored default once the record is filled.
    EXPECT_EQ(PlayerInfoRepair::Repair(record, *engine::parseJson(before), SaveManangr::FreshRecord(), startTime()), 0);
    EXPECT_EQ(recordToJsonText(record), before);
    EXPECT_TRUE(log.lines.empty());
}

struct RangeCase {
    std::string key;
    engine::Json stored;
    // Reads the field from any record, so the same check serves for the store's copy and for the
    // one read back from disk.
    std::function<int(const PlayerInfo&)> get;
    int repaired;
};

TEST_F(PlayerInfoRepairTest, OutOfRangeValuesAreClampedOneLineEachAndWrittenBackRepaired) {
    const int lowest = std::numeric_limits<int>::min();
    // Most values move to the nearest limit: wave 0 becomes 1 and 501 becomes 500.
    // _CrossPromoteOpenWave is different: the lowest int becomes 12, although 0 is accepted as it
    // stands. A list gives one line however many entries are bad, as WeaponLevelDamageList does
    // with two negatives.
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
        // A new capture for each case, so the counts never include the lines of the case before.
        engine::LogCapture log;
        {
            auto store = started();
            EXPECT_EQ(c.get(store->PlayerInfo()), c.repaired) << c.key << " " << engine::dumpJson(c.stored);
            // The gun case breaks two values at once, lv 0 and count -4, and expects a line for
            // each; the other cases expect one.
            EXPECT_EQ(log.count("save: " + c.key), c.key == "weaponDatas" ? 2 : 1) << c.key;
            ASSERT_TRUE(store->ManualSave());
        }
        // Read without a store, so no second repair can hide a bad value that was left in the
        // file.
        std::optional<PlayerInfo> onDisk = IOhelper::GteData(folder(), testCipher());
        ASSERT_TRUE(onDisk);
        EXPECT_EQ(c.get(*onDisk), c.repaired) << c.key << ": the repaired value is what is written back";
    }
}

struct StampCase {
    std::string key;
    std::string stored;
    std::function<std::string(const PlayerInfo&)> get;
    // Equal to the stored text when the stamp is to be kept; the log check below relies on that.
    std::string expected;
};

TEST_F(PlayerInfoRepairTest, PastEventStampsMoreThanADayAheadAreTakenAsNow) {
    // One minute past the tolerance of a day, against twenty hours, which lies inside it: the
    // first is set to now, the second is kept.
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
        // Three points short of the full ten, at five minutes each, gives the 15 minutes that a
        // far-off RecoverTime is cut to. The stamp 40 minutes ahead is beyond that and is still
        // kept, without a line.
        stored["tili"] = 7;
        // This stamp sits inside a list entry, so the case stores a whole entry around it.
        if (c.key == "boxDatas")
            stored["boxDatas"] = {{{"Id", 2}, {"Min", 5}, {"SecondsTime", 0}, {"nowTime", c.stored}, {"index", 0}}};
        else
            stored[c.key] = c.stored;
        writeSave(stored);
        engine::LogCapture log;
        auto store = started();
        EXPECT_EQ(c.get(store->PlayerInfo()), c.expected) << c.key << " " << c.stored;
        // A kept stamp must leave no line, a repaired one exactly one.
        EXPECT_EQ(log.count("save: " + c.key), c.expected == c.stored ? 0 : 1) << c.key << " " << c.stored;
    }
}

// Values the data tables bound: a talent at 1000 earned ten times the gold and at 2^31-1 overflowed
// the tally; a carried gun the player doesn't own (or that has no row) gave one-bullet clips
// without damage; Hero progress past the last Hero level never started; a sensitivity of 70 or
// more put the sniper's clamp upside down.
struct TableCase {
    std::string name;
    std::function<void(engine::Json&)> shape;        // the stored record, from a new save's
    std::string line;                                // the one repair line's start
    std::function<bool(const PlayerInfo&)> repaired;  // what the record holds afterwards
    // As a friend defined inside the struct it is found through the argument type, and a failing
    // case is shown by its name.
    friend void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }
};

class TableBoundsTest : public PlayerInfoRepairTest, public testing::WithParamInterface<TableCase> {
protected:
    // Takes the place of the inherited SetUp: the tables have to be complete before load(db) hands
    // them over.
    void SetUp() override {
        GameDB db = coretest::sampleAsset();
        // The second limit differs from the rest, so a clamp that used one talent's limit for all
        // of them would fail.
        for (int limit : {100, 50, 100, 100, 100, 100}) db.talentDatas.push_back(TalentData{0, "", "", 1, 300, 150, limit});
        for (int id = 1; id <= 24; ++id) db.equipDatas.push_back(EquipData{id, "Piece", 1.0f, 0.1f, 100, 2});
        // Makes gun 20 one that a save can own but the tables don't know, which the cases about a
        // missing gun row build on.
        db.gunData.pop_back();  // no row for gun 20
        load(db);
    }
};

TEST_P(TableBoundsTest, IsRepairedWithOneLineAndWrittenBack) {
    engine::Json stored = freshJson();
    GetParam().shape(stored);
    writeSave(stored);
    engine::LogCapture log;
    {
        auto store = started();
        EXPECT_TRUE(GetParam().repaired(store->PlayerInfo())) << recordToJsonText(store->PlayerInfo());
        // Counts all lines, not just the expected one, so a case has to keep every other field
        // valid, and a repair that touches a healthy field shows up here.
        EXPECT_EQ(log.lines.size(), 1u) << (log.lines.empty() ? "" : log.lines.back().text);
        EXPECT_EQ(log.count(GetParam().line), 1) << (log.lines.empty() ? "" : log.lines.front().text);
        ASSERT_TRUE(store->ManualSave());
    }
    std::optional<PlayerInfo> onDisk = IOhelper::GteData(folder(), testCipher());
    ASSERT_TRUE(onDisk);
    EXPECT_TRUE(GetParam().repaired(*onDisk)) << "the repaired value is what is written back";
}

// At namespace scope, so the lambdas below can use both constants without a capture.
const int kMost = std::numeric_limits<int>::max();
const int kLeast = std::numeric_limits<int>::min();

// A value on the limit is kept: of the magazine upgrades {maximum, 51, 52} only two are reported.
// A bad carried id is replaced by the first owned gun with a row, which is 13 in a new save, and
// the other hand is left alone. When no owned gun has a row, the starting guns come back and both
// hands go to 13 under that single line. Guns rebuilt from the unlock flags give no line of their
// own, so there the one line is about HandB.
INSTANTIATE_TEST_SUITE_P(PlayerInfoRepair, TableBoundsTest, testing::Values(
    TableCase{"TalentsAt1000", [](engine::Json& j) { j["TalentLevelList"] = {1000, 1000, 1000, 1000, 1000, 1000}; },
              "save: TalentLevelList had 6 entries out of their limits (entry 0 was 1000)",
              [](const PlayerInfo& p) { return p.TalentLevelList == std::vector<int>{100, 50, 100, 100, 100, 100}; }},
    TableCase{"TalentAtTheIntMaximum", [](engine::Json& j) { j["TalentLevelList"] = {0, 0, 0, 0, kMost, 3}; },
              "save: TalentLevelList had 1 entries out of their limits (entry 4 was 2147483647)",
              [](const PlayerInfo& p) { return p.TalentLevelList == std::vector<int>{0, 0, 0, 0, 100, 3}; }},
    TableCase{"EquipmentLevels", [](engine::Json& j) { j["EquipList"] = {1, 0, 24}; j["EquipLevelList"] = {101, 5, kMost}; },
              "save: EquipLevelList had 2 entries", [](const PlayerInfo& p) { return p.EquipLevelList == std::vector<int>{100, 5, 100}; }},
    TableCase{"BagLevels", [](engine::Json& j) { j["GridList"] = {9}; j["GridLevelList"] = {kMost}; },
              "save: GridLevelList had 1 entries", [](const PlayerInfo& p) { return p.GridLevelList == std::vector<int>{100}; }},
    TableCase{"MagazineUpgrades", [](engine::Json& j) { j["WeaponLevelBulletList"] = {kMost, 51, 52}; },
              "save: WeaponLevelBulletList had 2 entries",
              [](const PlayerInfo& p) { return p.WeaponLevelBulletList == std::vector<int>{51, 51, 51}; }},
    TableCase{"GunLevel", [](engine::Json& j) { j["weaponDatas"][1]["lv"] = kMost; },
              "save: weaponDatas.lv had 1 guns above level 51", [](const PlayerInfo& p) { return p.weaponDatas[1].lv == 51; }},
    TableCase{"CarriedIdZero", [](engine::Json& j) { j["HandA"] = 0; }, "save: HandA was 0, not an owned gun; repaired to 13",
              [](const PlayerInfo& p) { return p.HandA == 13; }},
    TableCase{"CarriedIdNegative", [](engine::Json& j) { j["HandA"] = -3; }, "save: HandA was -3, not an owned gun",
              [](const PlayerInfo& p) { return p.HandA == 13; }},
    TableCase{"CarriedIdOfNoGun", [](engine::Json& j) { j["HandB"] = 999; }, "save: HandB was 999, not an owned gun",
              [](const PlayerInfo& p) { return p.HandB == 13 && p.HandA == 13; }},
    TableCase{"CarriedGunNotOwned", [](engine::Json& j) { j["HandA"] = 14; j["HandB"] = 5; },
              "save: HandB was 5, not an owned gun", [](const PlayerInfo& p) { return p.HandA == 14 && p.HandB == 13; }},
    TableCase{"CarriedGunWithoutARow",
              [](engine::Json& j) { j["weaponDatas"] = {{{"id", 20}, {"lv", 1}, {"count", 0}, {"grade", 1}},
                                                        {{"id", 14}, {"lv", 1}, {"count", 0}, {"grade", 2}}};
                                    // HandB points at gun 14, which is owned and has a row, so
                                    // only HandA needs repair and the single-line check holds.
                                    j["HandA"] = 20; j["HandB"] = 14; },
              "save: HandA was 20, a gun with no gun row; repaired to 14", [](const PlayerInfo& p) { return p.HandA == 14; }},
    TableCase{"NoOwnedGunWithARow",
              [](engine::Json& j) { j["weaponDatas"] = {{{"id", 20}, {"lv", 3}, {"count", 0}, {"grade", 1}}}; j["HandA"] = 20; j["HandB"] = 20; },
              "save: weaponDatas holds no gun with a gun row",
              [](const PlayerInfo& p) { return p.weaponDatas.size() == 2 && p.HandA == 13 && p.HandB == 13; }},
    TableCase{"CarriedFromTheUnlockFlags",
              [](engine::Json& j) { j.erase("weaponDatas"); j["WeaponUnlock"] = {0, 0, 1}; j["HandA"] = 3; j["HandB"] = 13; },
              "save: HandB was 13, not an owned gun; repaired to 3",
              [](const PlayerInfo& p) { return p.HandA == 3 && p.HandB == 3 && p.weaponDatas.size() == 1; }},
    TableCase{"HeroProgressPastTheLastHeroLevel", [](engine::Json& j) { j["herowave"] = 500; },
              "save: herowave was 500, out of 1..136; repaired to 136", [](const PlayerInfo& p) { return p.herowave == 136; }},
    TableCase{"SensitivityAtTheIntMaximum", [](engine::Json& j) { j["Sensitivity"] = kMost; },
              "save: Sensitivity was 2147483647, out of 0..20; repaired to 20", [](const PlayerInfo& p) { return p.Sensitivity == 20; }},
    TableCase{"SensitivityAtTheIntMinimum", [](engine::Json& j) { j["Sensitivity"] = kLeast; },
              "save: Sensitivity was -2147483648, out of 0..20; repaired to 0", [](const PlayerInfo& p) { return p.Sensitivity == 0; }}),
    [](const auto& info) { return info.param.name; });

// Plays two starts a day apart. The first repairs the stamp from 2100 to the current time and
// saves it; without that, the stored day would stay ahead of the clock and the daily reset would
// wait for it.
TEST_F(PlayerInfoRepairTest, ADailyResetStampedInTheFutureNoLongerHoldsBackTheNextDay) {
    engine::Json stored = freshJson();
    stored["LastFreshMissionTime"] = "2100/01/01 00:00:00";
    writeSave(stored);
    {
        auto store = started();
        // Writes the repaired stamp to disk; the second store reads it from there, and the first
        // is gone before the clock moves.
        ASSERT_TRUE(store->SaveQuit(0.0f, 0));
    }
    // Exactly one day in seconds, so the time of day stays the same and only the date changes.
    clock_.clock().advance(engine::TimeSpan::fromSeconds(86400));
    auto store = started();
    const std::optional<engine::DateTime> last = engine::DateTime::parse(store->PlayerInfo().LastFreshMissionTime);
    ASSERT_TRUE(last);
    // Compares day numbers within a year: day 74 is stored and the clock stands at day 75. A start
    // time on the last day of a year would break this, because the count begins again at 1.
    EXPECT_LT(last->dayOfYear(), engine::wallclock::nowLocal().dayOfYear()) << "the next day's reset can run";
}

}  // namespace
