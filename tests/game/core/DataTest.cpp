/*
 * Checks the game's data tables from reading to use. One group fills Data from the sample asset
 * and tests its lookups, including which ones hand out copies and which hand out the shared row.
 * Another feeds JSON text to ParseDataAsset and checks the rows, the logged complaints and the
 * repaired values. Bag filling and deep copies are tested on a PlayerInfo of their own.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/core/data/Clone.h"
#include "game/core/data/Data.h"
#include "game/core/data/DataRowRepair.h"
#include "game/core/save/PlayerInfo.h"
#include "tests/game/core/CoreFixtures.h"

using coretest::DataTablesTest;
using coretest::FullLogCapture;

TEST_F(DataTablesTest, GunLookupsCopyTheFirstMatchingRow) {
    GameDB db = coretest::sampleAsset();
    // Index 4 holds the gun with ID 5. Its twin is appended at the end, so a lookup that took the
    // last match would return "Later".
    GunData duplicate = db.gunData[4];
    duplicate.HeroesName = "Later";
    db.gunData.push_back(duplicate);
    load(db);

    ASSERT_TRUE(Data::GetGunData(5));
    EXPECT_EQ(Data::GetGunData(5)->HeroesName, "Gun5");
    // The sample types start at 100000 for ID 1, so AK47, which is 100003, belongs to ID 4.
    EXPECT_EQ(Data::GetGunData(GunType::AK47)->ID, 4);

    // The result is a copy: a caller may use up its bullets without changing the table, and must
    // store the copy itself to keep the change.
    std::optional<GunData> copy = Data::GetGunData(5);
    copy->remineBullet = 0;
    copy->HeroesName = "changed";
    EXPECT_EQ(Data::GetGunData(5)->remineBullet, 30);
    EXPECT_EQ(Data::SetGunData()[4].HeroesName, "Gun5");
}

TEST_F(DataTablesTest, GunMissLogsOnceAndOtherMissesStaySilent) {
    // Lowers the minimum log level so information lines count as well; without it the silence
    // checked below would prove less.
    FullLogCapture capture;
    EXPECT_FALSE(Data::GetGunData(99));
    EXPECT_EQ(capture.log.count("未包含此枪的信息"), 1);
    // Cleared so that the final check covers only the two lookups that follow.
    capture.log.clear();
    EXPECT_EQ(Data::GetSceneData(99), nullptr);
    EXPECT_EQ(Data::GetEquipData(1), nullptr);
    EXPECT_TRUE(capture.log.lines.empty());
}

TEST_F(DataTablesTest, SharedRowChangesAreSeenByLaterReaders) {
    // Unlike guns, levels are handed out as pointers into the table, so a write here reaches every
    // later reader. Level 2 sits at index 1.
    SceneData* level = Data::GetSceneData(2);
    ASSERT_NE(level, nullptr);
    level->Gold = 777;
    EXPECT_EQ(Data::GetSceneData(2)->Gold, 777);
    EXPECT_EQ(Data::SceneData()[1].Gold, 777);
}

TEST_F(DataTablesTest, NpcNameIsDrawnFromTheTableAndEmptyTableGivesEmptyName) {
    // A fixed seed makes the draws repeatable. The loop still accepts either name, so it does not
    // depend on the order drawn.
    engine::random::seed(3);
    for (int i = 0; i < 20; ++i) {
        const std::string name = Data::GetNpcName();
        EXPECT_TRUE(name == "Bob" || name == "Ann") << name;
    }
    // With no rows there is nothing to draw from; the result is an empty name and exactly one
    // error line.
    Data::SetnpcNames({});
    FullLogCapture capture;
    EXPECT_EQ(Data::GetNpcName(), "");
    EXPECT_EQ(capture.log.errorCount(), 1);
}

// The two lists run in parallel: a cell's item is in grid and its level at the same index in
// levels. A 0 in grid marks an empty cell.
struct AddEquipCase {
    std::string name;
    std::vector<int> grid, levels;
    std::vector<int> wantGrid, wantLevels;
};
// Lets the test library print the case name on a failure instead of the raw bytes of the struct.
// It must stay in the same namespace as the struct to be found.
void PrintTo(const AddEquipCase& c, std::ostream* out) { *out << c.name; }
class AddEuqipTest : public testing::TestWithParam<AddEquipCase> {};

TEST_P(AddEuqipTest, FillsTheFirstEmptyCell) {
    PlayerInfo player;
    player.GridList = GetParam().grid;
    player.GridLevelList = GetParam().levels;
    // Item 5 at level 3. In the first case it lands at index 2, and the empty cell at index 4
    // stays empty because filling stops at the first.
    Data::AddEuqip(player, 5, 3);
    EXPECT_EQ(player.GridList, GetParam().wantGrid);
    EXPECT_EQ(player.GridLevelList, GetParam().wantLevels);
}

// In the last case the free cell is index 1 while the level list has one entry, so that list must
// grow before the level is written. A full bag drops the item without changing either list.
INSTANTIATE_TEST_SUITE_P(
    Data, AddEuqipTest,
    testing::Values(AddEquipCase{"FirstZero", {1, 1, 0, 9, 0}, {1, 1, 0, 1, 0}, {1, 1, 5, 9, 0}, {1, 1, 3, 1, 0}},
                    AddEquipCase{"FullBagUnchanged", {1, 2, 3}, {1, 1, 1}, {1, 2, 3}, {1, 1, 1}},
                    AddEquipCase{"ShortLevelListGrows", {1, 0}, {1}, {1, 5}, {1, 3}}),
    [](const auto& info) { return info.param.name; });

TEST(Clone, DeepCopyOfNothingIsNothingAndCopiesShareNoLists) {
    // A null source gives an empty optional, so the result must be tested before use.
    EXPECT_FALSE(Clone::DeepCopy<GunData>(nullptr));
    PlayerInfo player;
    player.weaponDatas.emplace_back(3, 1, 2);
    std::optional<PlayerInfo> copy = Clone::DeepCopy(&player);
    // Changes both a list element and a nested struct in the copy; the original must keep level 1
    // and its default count of 3.
    copy->weaponDatas[0].lv = 9;
    copy->FrizeData.FrizeCount = 0;
    EXPECT_EQ(player.weaponDatas[0].lv, 1);
    EXPECT_EQ(player.FrizeData.FrizeCount, 3);
}

// The text mixes both enum spellings, 100003 beside "sniper", and includes a key that no field
// matches, which is passed over.
TEST(GameDBJson, ReadsRowsByFieldNameWithEnumsAsNumbersOrNames) {
    const char* text = R"({
        "strTableCN": ["金币"], "strTableEN": ["Coin"],
        "gunData": [{"ID": 4, "gunType": 100003, "gunProp": "sniper", "Damage": 12, "Interval": 0.25,
                     "HeroesName": "AK", "unknownKey": [1, 2]}],
        "sceneDatas": [{"Scene": 1, "Type": "ZhiLiao", "GameType": 1, "elude": 0.5}],
        "eventDatas": [{"ToKen": "abc", "EventName": "AD_PrizeAward", "Des": "d"}],
        "aniDatas": [{"Name": "Idel", "MoveSpeed": 2, "Rate": 1.5}]
    })";
    std::string error;
    std::optional<GameDB> db = MyGame::ParseDataAsset(text, "Data.json", error);
    ASSERT_TRUE(db) << error;
    ASSERT_EQ(db->gunData.size(), 1u);
    const GunData& gun = db->gunData[0];
    EXPECT_EQ(gun.ID, 4);
    EXPECT_EQ(gun.gunType, GunType::AK47);
    EXPECT_EQ(gun.gunProp, GunProp::sniper);
    // Exact comparison is sound here because 12 and 0.25 have exact float forms.
    EXPECT_EQ(gun.Damage, 12.0f);
    EXPECT_EQ(gun.Interval, 0.25f);
    EXPECT_EQ(gun.HeroesName, "AK");
    EXPECT_EQ(db->sceneDatas[0].Type, ClassEnum::Type::ZhiLiao);
    EXPECT_EQ(db->sceneDatas[0].GameType, ClassEnum::GameNpcType::Helicopter);
    EXPECT_EQ(db->eventDatas[0].EventName, AdjustEventType::AD_PrizeAward);
    EXPECT_EQ(db->aniDatas[0].Name, ClassEnum::MoveType::Idel);
    EXPECT_EQ(db->aniDatas[0].Rate, 1.5f);
    EXPECT_EQ(db->strTableEN, std::vector<std::string>{"Coin"});
    // A table absent from the text is simply empty and does not fail the parse.
    EXPECT_TRUE(db->missionDatas.empty());
}

TEST(GameDBJson, WrongTypesAreLoggedWithTheirPlaceAndDefaulted) {
    const char* text = R"({
        "gunData": [{"ID": 1, "Damage": 5}, {"ID": "two", "Damage": 3, "gunType": "NoSuchGun", "BulletCount": 1.5}],
        "missionDatas": 7,
        "strTableCN": ["a", 3, "c"]
    })";
    engine::LogCapture log;
    std::string error;
    std::optional<GameDB> db = MyGame::ParseDataAsset(text, "Data.json", error);
    // Bad fields never fail the whole asset; each falls back to its default while its neighbours
    // are kept, as Damage 3 shows in the row with the bad ID.
    ASSERT_TRUE(db) << error;
    ASSERT_EQ(db->gunData.size(), 2u);
    EXPECT_EQ(db->gunData[1].ID, 0);
    EXPECT_EQ(db->gunData[1].Damage, 3.0f);
    EXPECT_EQ(db->gunData[1].gunType, GunType{});
    // 1.5 is refused, not rounded to 1, so the field keeps 0.
    EXPECT_EQ(db->gunData[1].BulletCount, 0);
    EXPECT_TRUE(db->missionDatas.empty());
    // The bad entry becomes an empty string in its place, so "c" stays at index 2 and lookups by
    // index do not shift.
    EXPECT_EQ(db->strTableCN, (std::vector<std::string>{"a", "", "c"}));
    EXPECT_TRUE(log.contains("Data.json: gunData[1].ID expects an integer, got a string"));
    EXPECT_TRUE(log.contains("gunData[1].gunType names no member"));
    EXPECT_TRUE(log.contains("gunData[1].BulletCount is not a 32-bit whole number"));
    EXPECT_TRUE(log.contains("missionDatas expects an array"));
    EXPECT_TRUE(log.contains("strTableCN[1] expects a string"));
}

// Covers empty text, an array, a cut-off object and a bare number. The error must name the file so
// that the reader knows which asset to mend.
TEST(GameDBJson, TextThatIsNotAnObjectFails) {
    for (const char* text : {"", "[]", "{\"gunData\": [", "42"}) {
        std::string error;
        EXPECT_FALSE(MyGame::ParseDataAsset(text, "Data.json", error)) << text;
        EXPECT_NE(error.find("Data.json"), std::string::npos) << error;
    }
}

// Rows that would leave a battle unable to end: an enemy at 0 hit points takes no damage and
// never dies; a negative reload time makes a shot's damage negative. Each takes a safe value as
// the asset is read, with one line naming the file and the row.
TEST(GameDBJson, RowsThatWouldStallABattleTakeASafeValueWithALineNamingTheFileAndRow) {
    const char* text = R"({
        "sceneDatas": [{"Scene": 0, "Hp": 40}, {"Scene": 1, "Hp": 0}, {"Scene": 2, "Hp": -5}, {"Scene": 3, "Hp": 60}],
        "gunData": [{"ID": 1, "Interval": 0.1, "ReloadTime": 2}, {"ID": 2, "Interval": -0.2, "ReloadTime": 1.5},
                    {"ID": 3, "Interval": 0.3, "ReloadTime": -1}, {"ID": 4, "Interval": 0, "ReloadTime": 0}]
    })";
    engine::LogCapture log;
    std::string error;
    std::optional<GameDB> db = MyGame::ParseDataAsset(text, "Data.json", error);
    ASSERT_TRUE(db) << error;
    EXPECT_EQ(db->sceneDatas[1].Hp, 40.0f) << "the nearest level before it with hit points";
    // Row 2 also ends at 40, since the row before it has no valid hit points of its own and the
    // search leads back to row 0.
    EXPECT_EQ(db->sceneDatas[2].Hp, 40.0f);
    EXPECT_EQ(db->sceneDatas[3].Hp, 60.0f);
    EXPECT_EQ(db->gunData[1].Interval, DataRowRepair::kSafeIntervalSeconds);
    EXPECT_EQ(db->gunData[1].ReloadTime, 1.5f);
    EXPECT_EQ(db->gunData[2].ReloadTime, DataRowRepair::kSafeReloadSeconds);
    // Only negative times are repaired; zero is kept for both the interval and the reload.
    EXPECT_EQ(db->gunData[3].Interval, 0.0f) << "no wait between shots is a time too";
    // Two Hp values, one Interval and one ReloadTime make the four.
    EXPECT_EQ(log.count("; using "), 4) << "one line per repaired value, no more";
    EXPECT_EQ(log.count("data asset Data.json: sceneDatas row 1 (Scene 1) has Hp 0"), 1);
    EXPECT_EQ(log.count("data asset Data.json: sceneDatas row 2 (Scene 2) has Hp -5"), 1);
    // Row numbers count from 0 while the sample IDs start at 1, so row 1 is the gun with ID 2. The
    // message gives both.
    EXPECT_EQ(log.count("data asset Data.json: gunData row 1 (ID 2) has Interval -0.2"), 1);
    EXPECT_EQ(log.count("data asset Data.json: gunData row 2 (ID 3) has ReloadTime -1"), 1);

    // A table whose first level has none takes the common value.
    GameDB first;
    first.sceneDatas.push_back(SceneData{});
    // Repair returns how many values it replaced. There is no earlier row to borrow from here, so
    // the fixed constant is used.
    EXPECT_EQ(DataRowRepair::Repair(first, "Data.json"), 1);
    EXPECT_EQ(first.sceneDatas[0].Hp, DataRowRepair::kSafeEnemyHp);
}
