/*
 * Checks how a PlayerInfo record is written as JSON text and read back: key order, defaults, a
 * full round trip, float text and tolerance of bad values. Records go out through recordToJsonText
 * and return through IOhelper::StringToObj, which gives an empty optional when the text is not a
 * JSON object. Whole records are compared as parsed JSON, so one comparison covers every written
 * field. The helper that alters all values feeds the round-trip test, which first has to fill the
 * lists.
 */
#include <gtest/gtest.h>

#include "engine/core/Json.h"
#include "game/core/save/IOhelper.h"
#include "game/core/save/PlayerInfo.h"
#include "tests/game/core/CoreFixtures.h"

namespace {

engine::Json jsonOf(const PlayerInfo& record) { return *engine::parseJson(recordToJsonText(record)); }

// Gives every value in `value` a new value of the same JSON type, different from the old one,
// and doubles every non-empty array, so a field that is written but not read (or read into the
// wrong place) shows up when the text is read and written again.
void changeEverything(engine::Json& value, int& next) {
    switch (value.type()) {
        case engine::Json::value_t::boolean: value = !value.get<bool>(); break;
        case engine::Json::value_t::number_integer:
        case engine::Json::value_t::number_unsigned: value = next++; break;
        // Adding 0.5 keeps the number a float in JSON, and a value such as 107.5 is exact in 32
        // bits, so it survives a float field unchanged.
        case engine::Json::value_t::number_float: value = next++ + 0.5; break;
        case engine::Json::value_t::string: value = "text" + std::to_string(next++); break;
        case engine::Json::value_t::object:
            for (auto& [key, member] : value.items()) changeEverything(member, next);
            break;
        case engine::Json::value_t::array: {
            // back() needs an element, so an empty array stays empty and proves nothing about its
            // element type; callers must seed such lists first.
            if (value.empty()) break;
            // The copy is added before the loop so that both elements get values of their own:
            // with next at 100, [1] becomes [100,101], and a lost or swapped element shows.
            engine::Json extra = value.back();
            value.push_back(extra);
            for (auto& element : value) changeEverything(element, next);
            break;
        }
        default: break;
    }
}

}  // namespace

TEST(PlayerInfoJson, FreshRecordListsAllKeysInDeclarationOrder) {
    const engine::Json json = jsonOf(PlayerInfo{});
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    // Stops the test here on a wrong count, because the fixed indexes below would otherwise reach
    // past the end.
    ASSERT_EQ(keys.size(), 95u);
    EXPECT_EQ(keys.front(), "wave");
    EXPECT_EQ(keys[52], "RankData");
    EXPECT_EQ(keys[83], "_Open3BoxCount");
    EXPECT_EQ(keys[84], "__ADBoxOpenCount");
    EXPECT_EQ(keys[85], "_Isturnplate");
    EXPECT_EQ(keys.back(), "_adcount");

    std::vector<std::string> rankKeys;
    for (const auto& [key, value] : json["RankData"].items()) rankKeys.push_back(key);
    EXPECT_EQ(rankKeys, (std::vector<std::string>{"gameID", "equipmentID", "name", "power", "state", "rank"}));
    EXPECT_EQ(json["boxDatas"][0].dump(), R"({"Id":0,"Min":0.0,"SecondsTime":0.0,"nowTime":"","index":0})");
    EXPECT_EQ(json["FrizeData"].dump(),
              R"({"FrizeCount":3,"cdcount":0,"CdClickCount":0,"_priizeGunfire":false,"_CdTimeDateTime":"","Mincdtime":60,"Seccdtime":0})");
    const std::string text = recordToJsonText(PlayerInfo{});
    EXPECT_EQ(text, engine::dumpJson(*engine::parseJson(text))) << "compact: no blanks between tokens";
}

TEST(PlayerInfoJson, NewRecordDefaults) {
    // The clock is fixed before the record is made, since the constructor stamps the current time
    // into _StoreBoxDate.
    coretest::ClockGuard clock(engine::DateTime::fromParts(2024, 5, 6, 7, 8, 9));
    PlayerInfo record;
    EXPECT_EQ(record.herowave, 1);
    EXPECT_EQ(record.trueWave, 1);
    EXPECT_EQ(record.wave, 0);
    EXPECT_EQ(record._CrossPromoteOpenWave, 12);
    EXPECT_TRUE(record._isOpenMainBox);
    EXPECT_EQ(record._StoreBoxDate, "2024/05/06 07:08:09");
    EXPECT_EQ(record.boxDatas.size(), 3u);
    EXPECT_EQ(record.mianBoxDates.size(), 3u);
    EXPECT_EQ(record.RankData.gameID, "XQ");
    EXPECT_EQ(record.RankData.state, "_0000_1");
    // rfind with position 0 can match only at the start, so this is a prefix test. It must hold
    // before substr(6) cuts off the six letters of "player" and leaves the number.
    ASSERT_EQ(record.RankData.name.rfind("player", 0), 0u);
    const int number = std::stoi(record.RankData.name.substr(6));
    EXPECT_GE(number, 0);
    EXPECT_LE(number, 99);
}

TEST(PlayerInfoJson, WriteThenReadKeepsEveryField) {
    PlayerInfo seed;
    // changeEverything passes over empty arrays, so each of these lists gets one element to be
    // changed and doubled.
    for (std::vector<int>* list :
         {&seed.WeaponLevelDamageList, &seed.WeaponLevelBulletList, &seed.MissionComplete, &seed.WeaponUnlock,
          &seed.ParticleUnlock, &seed.ParticleNowTarget, &seed.TalentLevelList, &seed.EquipList, &seed.EquipLevelList,
          &seed.GridList, &seed.GridLevelList})
        list->push_back(1);
    seed.weaponDatas.emplace_back(13, 1, 2);
    seed._novDatas.push_back({1, false});
    seed._newWaveAwareds.push_back({1, false});

    engine::Json changed = jsonOf(seed);
    // Counting from 100 keeps new numbers apart from the seeded 1, 2 and 13 and from defaults such
    // as 60.
    int next = 100;
    changeEverything(changed, next);

    std::optional<PlayerInfo> read = IOhelper::StringToObj<PlayerInfo>(engine::dumpJson(changed));
    ASSERT_TRUE(read);
    EXPECT_EQ(jsonOf(*read), changed);
    // The one seeded weapon was doubled to two. The three default boxes became four, which also
    // shows that a list in the text replaces the default list instead of extending it.
    EXPECT_EQ(read->weaponDatas.size(), 2u);
    EXPECT_EQ(read->boxDatas.size(), 4u);
}

TEST(PlayerInfoJson, FloatsAreShortestTextAndAcceptIntegers) {
    PlayerInfo record;
    record.boxDatas[0].Min = 0.1f;
    record.RankData.power = 1234.5f;
    const std::string text = recordToJsonText(record);
    // Widened to double, 0.1f would print as 0.10000000149011612, so the writer has to pick the
    // shortest text that still gives the same float.
    EXPECT_NE(text.find(R"("Min":0.1,)"), std::string::npos);
    EXPECT_NE(text.find(R"("power":1234.5,)"), std::string::npos);

    std::optional<PlayerInfo> read =
        IOhelper::StringToObj<PlayerInfo>(R"({"boxDatas":[{"Min":7,"SecondsTime":2.5}],"RankData":{"power":3}})");
    ASSERT_TRUE(read);
    ASSERT_EQ(read->boxDatas.size(), 1u);
    EXPECT_EQ(read->boxDatas[0].Min, 7.0f);
    EXPECT_EQ(read->boxDatas[0].SecondsTime, 2.5f);
    EXPECT_EQ(read->RankData.power, 3.0f);
}

TEST(PlayerInfoJson, ReadStartsFromDefaultsIgnoresUnknownKeysAndDefaultsWrongTypes) {
    engine::LogCapture log;
    // Each bad value falls back on its own without failing the read. 3000000000 exceeds the 32-bit
    // limit of 2147483647, and 1e300 exceeds the largest float, about 3.4e38. The second argument,
    // "save", becomes the prefix of the log lines.
    std::optional<PlayerInfo> read = IOhelper::StringToObj<PlayerInfo>(
        R"({"gold":"lots","wave":7,"newerField":{"x":1},"MusicOpen":1,"weaponDatas":[null,{"id":5}],)"
        R"("mianBoxDates":null,"FrizeData":[],"GridList":[1,"x",3],"tili":3000000000,"RankData":{"power":1e300}})",
        "save");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->wave, 7);
    EXPECT_EQ(read->gold, 0);
    EXPECT_FALSE(read->MusicOpen);
    EXPECT_EQ(read->herowave, 1);
    // A null element still takes its place as a default entry, so the entry after it keeps its
    // index.
    ASSERT_EQ(read->weaponDatas.size(), 2u);
    EXPECT_EQ(read->weaponDatas[0].id, 0);
    EXPECT_EQ(read->weaponDatas[1].id, 5);
    EXPECT_TRUE(read->mianBoxDates.empty());
    // An array where an object belongs leaves the nested record at its own defaults, here a count
    // of 3 and not 0.
    EXPECT_EQ(read->FrizeData.FrizeCount, 3);
    EXPECT_EQ(read->GridList, (std::vector<int>{1, 0, 3}));
    EXPECT_EQ(read->tili, 0);
    EXPECT_TRUE(log.contains("save: gold expects an integer, got a string"));
    EXPECT_TRUE(log.contains("save: MusicOpen expects a boolean"));
    EXPECT_TRUE(log.contains("save: FrizeData expects an object, got an array"));
    EXPECT_TRUE(log.contains("save: GridList[1] expects an integer"));
    EXPECT_TRUE(log.contains("save: tili is not a 32-bit whole number"));
    EXPECT_TRUE(log.contains("save: RankData.power is beyond the range of a float"));
    EXPECT_FALSE(log.contains("newerField"));

    // The outermost value must be an object; valid JSON of another kind is refused just like text
    // that does not parse.
    EXPECT_FALSE(IOhelper::StringToObj<PlayerInfo>("[1,2]"));
    EXPECT_FALSE(IOhelper::StringToObj<PlayerInfo>("not json"));
}
