// Checks the authored data asset content/Resources/AssetsBundle/Data.json against what the game
// relies on. It reads the JSON directly rather than through the game's loader, so a loader fault
// cannot hide a data fault. The asset is produced by tools/datagen/generate.py.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Json.h"

namespace {

using engine::Json;

// Text ids are row positions, so the valid ones run from 0 to 199. The same count is the size each
// language table must have and the bound isTextId applies, so adding a text means changing it here
// as well as in both tables.
constexpr int kTextCount = 200;
// Level 0 has a row too, so sceneDatas holds kLastLevel + 1 = 501 rows.
constexpr int kLastLevel = 500;
constexpr int kAuthoredLevels = 55;  // levels above this replay an earlier level's waves

// GameDB's fields in order, each with its row type's fields in declaration order and their kind:
// i integer, e enum (written as its number), f number, s text. The two text tables have no rows.
struct TableSchema {
    // The table's key in Data.json, spelled exactly as there, because it is both compared and used
    // for lookup.
    std::string key;
    // Left empty for the two text tables, which makes the row check pass over them.
    std::vector<std::pair<std::string, char>> fields;
};

// Turns a spec such as "ID:i Name:s" into {"ID", 'i'}, {"Name", 's'}. The last two characters of a
// word are taken as the colon and the kind, so a kind must be a single letter, and spaces are the
// separator between words.
std::vector<std::pair<std::string, char>> fields(const std::string& spec) {
    std::vector<std::pair<std::string, char>> result;
    std::istringstream in(spec);
    std::string item;
    while (in >> item) result.emplace_back(item.substr(0, item.size() - 2), item.back());
    return result;
}

// Built on the first call and kept for the whole run, so the returned reference stays valid. The
// order of the tables, and of the fields within a row, is itself checked against the file: a new
// column has to go in at its real position.
const std::vector<TableSchema>& schema() {
    static const std::vector<TableSchema> tables = {
        {"strTableCN", {}},
        {"strTableEN", {}},
        {"gunData", fields("ID:i gunType:e gunProp:e HeroesName:s Damage:f Interval:f BulletCount:i "
                           "remineBullet:i FirePointNum:i Hand:i Dps:f Number:i DamageAdd:f BulletAdd:f "
                           "MoneyAdd:i Money:i Unlock:i DamageMoney:i DamageMoneyAdd:i ReloadTime:f Grade:i")},
        {"npcNames", fields("ID:i Name:s")},
        {"aniDatas", fields("Name:e MoveSpeed:f AniRate:f Rate:f")},
        {"sceneDatas", fields("Scene:i elude:f SceneName:s Gold:i Diamond:i Hp:f Attack:f SnipeCount:i "
                              "GrenadeProbability:i DunPai:i HuoJianPao:i UAV:i SceneDesA:i SceneDesB:i "
                              "SceneType:i Type:e GameType:e WaveTime:i RecommendGUN:s RecommendATK:i WaveID:i")},
        {"missionDatas", fields("ID:i Content:s Target:i English:s Chinese:s AwardNum:i AwardType:s Title:s")},
        {"signInDatas", fields("ID:i Type:s Num:i")},
        {"prizeDatas", fields("ID:i Type:s Num:i Ro:i")},
        {"armorDatas", fields("ID:i ArmorType:s ArmorName:s Hp:i Percentage:i icon:s Upgrade:i PriceAdd:i")},
        {"diffDatas", fields("ID:i Init:f Add:f Reduce:f ALimit:f RLimit:f LevelUpReduce:f")},
        {"offlineDatas", fields("ID:i Income:f")},
        {"particleDatas", fields("ID:i Name:s Type:s Target:i Power:i")},
        {"talentDatas", fields("ID:i Name:s Type:s Add:i Money:i AddMoney:i LevelLimit:i")},
        {"equipDatas", fields("ID:i EquipName:s Bei:f Add:f Max:i Rate:i")},
        {"skillDatas", fields("ID:i Type:e Probability:s Number:s Des:s des:s")},
        {"boxDatas", fields("ID:i des:s Probability:i Machinery:s Equip:s Diamond:s RewardCount:s OpenTime:f "
                            "AccelerationTime:f DiamondOpenCount:i Boxprobability:i")},
        {"newBehaviourScripts", fields("ID:i AwardID:i")},
        {"noviceGuideDatas", fields("ID:i NoviceType:e IsNext:i AwaredID:i Des:i Tag:i NovDes:s")},
        {"iOSEvntDatas", fields("ToKen:s EventName:e")},
        {"androidEvntDatas", fields("ToKen:s EventName:e")},
        {"eventDatas", fields("ToKen:s EventName:e Des:s")},
        {"purchasers", fields("Code:s Price:s PurchasinType:e DiaCount:i SeniorBox:i GoldCount:i EquipID:s GunID:s")},
        {"iPDatas", fields("CPM0:f country_code:s upper_country_code:s")},
        {"itemDatas", fields("ItemName:s Name:i RGB:s Level:s Des:s WeaponDes:s EquipDes:s Type:s icon:s")},
    };
    return tables;
}

// Succeeds only if the whole text is one number that fits an int. "-3" gives -3, while "", "12a",
// " 12", "+12" and a number too large for int give nothing, because from_chars skips no spaces,
// takes no plus sign, and reports where it stopped.
std::optional<int> parseInt(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Splits at every `separator` and reads each piece as a whole number; nothing when a piece is not one.
std::optional<std::vector<int>> parseInts(const std::string& text, char separator) {
    std::vector<int> values;
    std::size_t start = 0;
    // For "3*5" the first pass finds the separator at 1, reads "3" and moves start to 2. The
    // second pass finds none, reads "5" to the end and returns {3, 5}. An empty piece, as in "3*"
    // or an empty text, fails in parseInt and makes the whole result empty.
    while (true) {
        std::size_t end = text.find(separator, start);
        auto value = parseInt(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (!value) return std::nullopt;
        values.push_back(*value);
        // This test has to follow the push, since the piece after the last separator still belongs
        // to the result.
        if (end == std::string::npos) return values;
        start = end + 1;
    }
}

// Tells a text id from plain words in a column that may hold either. Empty text is not a number
// here. The unsigned char parameter matters because isdigit is undefined for the negative values
// that non-ASCII bytes can have as plain char.
bool isDigits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

bool isTextId(int id) { return id >= 0 && id < kTextCount; }

// Shares one parsed copy of the asset among the tests. The suite set-up reads the file once, SetUp
// stops a test when that failed, and the tests then only read through table() and text(), so they
// do not depend on the order they run in.
class DataAssetTest : public testing::Test {
protected:
    // Runs once before the first test of the suite. It asserts nothing and only keeps the reason
    // for a failure, which SetUp then reports for each test that needed the data.
    static void SetUpTestSuite() {
        std::ifstream in(std::string(VORTANE_CONTENT_DIR) + "/Resources/AssetsBundle/Data.json", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        auto parsed = engine::parseJson(text.str(), &error);
        // A file that did not open would reach the parser as empty text, so the parser's message
        // is replaced by the real cause.
        loadError_ = in ? error : "cannot open Data.json";
        // When parsing fails asset_ stays a null value, which is what the is_object check in SetUp
        // catches.
        if (parsed) asset_ = std::move(*parsed);
    }

    // A fatal failure in SetUp makes GoogleTest leave out the test body, so the bodies can look up
    // tables without checking for a loaded asset themselves.
    void SetUp() override { ASSERT_TRUE(asset_.is_object()) << "Data.json did not load: " << loadError_; }

    static const Json& table(const std::string& key) { return asset_.at(key); }
    // Returns a copy of one text, with the id used directly as the position in that language's
    // array.
    static std::string text(int id, const char* language = "strTableEN") { return asset_.at(language).at(id); }

    static inline Json asset_;
    static inline std::string loadError_;
};

TEST_F(DataAssetTest, HoldsTheGameDbTablesInOrderWithEveryFieldOfEveryRow) {
    std::vector<std::string> keys;
    for (const auto& item : asset_.items()) keys.push_back(item.key());
    std::vector<std::string> expected;
    for (const auto& t : schema()) expected.push_back(t.key);
    // Compares order as well as names, so a missing, extra or moved table fails. It is fatal
    // because the loop below looks the tables up by these keys.
    ASSERT_EQ(keys, expected);

    for (const auto& t : schema()) {
        // The text tables are arrays of plain strings; their size and kinds are checked in the
        // next test.
        if (t.fields.empty()) continue;
        SCOPED_TRACE(t.key);
        ASSERT_TRUE(table(t.key).is_array());
        // Without this an empty table would pass, as the row loop would have nothing to look at.
        EXPECT_FALSE(table(t.key).empty());
        for (std::size_t r = 0; r < table(t.key).size(); ++r) {
            const Json& row = table(t.key)[r];
            SCOPED_TRACE("row " + std::to_string(r));
            ASSERT_TRUE(row.is_object());
            std::vector<std::string> names;
            for (const auto& item : row.items()) names.push_back(item.key());
            std::vector<std::string> wanted;
            for (const auto& [name, kind] : t.fields) wanted.push_back(name);
            // Fatal, so that the lookups by name below are sure to find their field.
            ASSERT_EQ(names, wanted);
            for (const auto& [name, kind] : t.fields) {
                const Json& value = row.at(name);
                // Kind f accepts a whole number too, so 2 and 2.5 both pass. Kinds i and e share
                // the last case and refuse a value written with a fraction, such as 2.0.
                bool ok = kind == 's' ? value.is_string() : kind == 'f' ? value.is_number() : value.is_number_integer();
                EXPECT_TRUE(ok) << name << " has the wrong kind: " << value.dump();
            }
        }
    }
}

TEST_F(DataAssetTest, HasTwoHundredTextsPerLanguageWithPlaceholdersOnlyWhereTheCodeFillsThem) {
    // LevelGun_Uplock (164) and Open3_BoxCount (169) are formatted with one value; any other brace
    // would make the formatting call fail or show the brace.
    const std::set<int> formatted = {164, 169};
    for (const char* language : {"strTableEN", "strTableCN"}) {
        SCOPED_TRACE(language);
        ASSERT_EQ(table(language).size(), static_cast<std::size_t>(kTextCount));
        for (int id = 0; id < kTextCount; ++id) {
            // Must come before text(), which converts the entry to a string.
            ASSERT_TRUE(table(language)[id].is_string()) << id;
            std::string value = text(id, language);
            EXPECT_FALSE(value.empty()) << id;
            bool hasBrace = value.find_first_of("{}") != std::string::npos;
            if (formatted.count(id)) {
                EXPECT_NE(value.find("{0}"), std::string::npos) << id;
            } else {
                EXPECT_FALSE(hasBrace) << id << ": " << value;
            }
        }
    }
}

TEST_F(DataAssetTest, GunsHaveIdsOneToTwentyOneTypeEachAndEveryGradeInTheRewardPool) {
    const Json& guns = table("gunData");
    ASSERT_EQ(guns.size(), 20u);
    std::set<int> ids, types, props;
    // Reward boxes skip guns 4, 8, 16 and 17 until they are owned; the try-out never offers gun 13.
    const std::set<int> giftGuns = {4, 8, 16, 17};
    // Counts the guns left after taking out both the four gift guns and gun 13, so a grade that
    // passes has a gun that neither of the two rules excludes.
    std::map<int, int> drawableByGrade;
    for (const Json& gun : guns) {
        int id = gun["ID"];
        SCOPED_TRACE("gun " + std::to_string(id));
        ids.insert(id);
        types.insert(gun["gunType"].get<int>());
        props.insert(gun["gunProp"].get<int>());
        int grade = gun["Grade"];
        EXPECT_GE(grade, 1);
        EXPECT_LE(grade, 4);
        if (!giftGuns.count(id) && id != 13) ++drawableByGrade[grade];
        EXPECT_GE(gun["BulletCount"].get<int>(), 1);  // the damage formula divides by the clip size
        EXPECT_EQ(gun["remineBullet"], gun["BulletCount"]);
        EXPECT_GT(gun["Interval"].get<double>(), 0.04);  // the shot wait is Interval - 0.04 s
        EXPECT_GT(gun["Dps"].get<double>(), 0.0);
        EXPECT_GT(gun["ReloadTime"].get<double>(), 0.0);
        EXPECT_FALSE(gun["HeroesName"].get<std::string>().empty());
    }
    // The set drops duplicates, so 20 distinct ids with least 1 and greatest 20 can only be 1 to
    // 20 without a gap. The gunType checks below use the same argument for 100000 to 100019.
    EXPECT_EQ(ids.size(), 20u);
    EXPECT_EQ(*ids.begin(), 1);
    EXPECT_EQ(*ids.rbegin(), 20);
    EXPECT_EQ(types.size(), 20u);
    EXPECT_GE(*types.begin(), 100000);
    EXPECT_LE(*types.rbegin(), 100019);
    // Equality works both ways: a gunProp outside these five fails, and so does one of the five
    // that no gun has.
    EXPECT_EQ(props, (std::set<int>{100000, 100001, 100002, 100003, 100004}));
    // Indexing the map creates a 0 for a grade no gun was counted under, so a missing grade fails
    // here like an empty one.
    for (int grade = 1; grade <= 4; ++grade) EXPECT_GE(drawableByGrade[grade], 1) << "grade " << grade;
}

TEST_F(DataAssetTest, LevelsZeroToFiveHundredRiseAndReplayAnAuthoredLevelOfTheSameKind) {
    const Json& levels = table("sceneDatas");
    ASSERT_EQ(levels.size(), static_cast<std::size_t>(kLastLevel + 1));
    std::set<std::pair<int, int>> kinds;  // (Type, GameType) of authored levels
    for (int level = 0; level <= kLastLevel; ++level) {
        const Json& row = levels[level];
        SCOPED_TRACE("level " + std::to_string(level));
        // Rows are reached by position throughout, which is right only while row n describes level
        // n.
        ASSERT_EQ(row["Scene"], level);
        EXPECT_FALSE(row["SceneName"].get<std::string>().empty());
        EXPECT_GT(row["Gold"].get<int>(), 0);
        EXPECT_GT(row["Hp"].get<double>(), 0.0);
        int type = row["Type"], mode = row["GameType"];
        EXPECT_TRUE(type >= 0 && type <= 2 && mode >= 0 && mode <= 2);
        // Defuse and heal levels are escort levels: briefing, escort figures, objective bar.
        EXPECT_EQ(row["SceneType"].get<int>() == 1, type != 2);
        // Type 0 is the defuse kind, the one checked here for its clock.
        if (type == 0) {
            EXPECT_GE(row["WaveTime"].get<int>(), 1) << "a defuse clock of 0 minutes loses at once";
        }
        // Level 0 stands outside the rising sequence, and the last level has no next row to
        // compare with. Equal neighbours are allowed; only a drop fails.
        if (level >= 1 && level < kLastLevel) {
            const Json& next = levels[level + 1];
            EXPECT_LE(row["Hp"].get<double>(), next["Hp"].get<double>());
            EXPECT_LE(row["Attack"].get<double>(), next["Attack"].get<double>());
            EXPECT_LE(row["Gold"].get<int>(), next["Gold"].get<int>());
        }
        int waveId = row["WaveID"];
        // The WaveID of an authored level is not checked. Levels 1 to 55 add their kind to the set
        // tested after the loop; level 0 does not count towards it.
        if (level <= kAuthoredLevels) {
            if (level >= 1) kinds.insert({type, mode});
            continue;
        }
        // The menu loads the replayed level's scene and waves, and the battle reads its kind from it.
        ASSERT_GE(waveId, 1);
        // Replays are one step deep: the target is an authored level, never another replay. Being
        // fatal, the two bounds also keep the index into levels below within range.
        ASSERT_LE(waveId, kAuthoredLevels);
        // The division drops the remainder, so levels 56 and 57 both need a WaveID of at most 27.
        // From level 112 on, the limit of 55 authored levels is the tighter of the two.
        EXPECT_LT(waveId, level / 2) << "enemies would get the replayed level's health";
        const Json& replayed = levels[waveId];
        for (const char* field : {"SceneName", "SceneType", "Type", "GameType", "WaveTime", "SceneDesA", "SceneDesB"})
            EXPECT_EQ(row[field], replayed[field]) << field;
    }
    // Each listed pair of Type and GameType needs at least one authored level. Type 2 is wanted in
    // all three modes, types 0 and 1 in GameType 2.
    for (auto kind : {std::pair{0, 2}, std::pair{1, 2}, std::pair{2, 0}, std::pair{2, 1}, std::pair{2, 2}})
        EXPECT_TRUE(kinds.count(kind)) << "no authored level of Type " << kind.first << ", GameType " << kind.second;
}

TEST_F(DataAssetTest, EveryTextIdThatARowNamesExists) {
    for (const Json& row : table("sceneDatas")) {
        EXPECT_TRUE(isTextId(row["SceneDesA"]) && isTextId(row["SceneDesB"])) << row["Scene"];
        std::string gun = row["RecommendGUN"];
        EXPECT_FALSE(gun.empty());
        // RecommendGUN holds either a text id written in digits or other text, which merely has to
        // be non-empty.
        if (isDigits(gun)) {
            EXPECT_TRUE(isTextId(*parseInt(gun))) << row["Scene"] << ": " << gun;
        }
    }
    for (const Json& step : table("noviceGuideDatas")) EXPECT_TRUE(isTextId(step["Des"])) << step["ID"];
    for (const Json& item : table("itemDatas")) {
        SCOPED_TRACE(item["ItemName"].get<std::string>());
        EXPECT_TRUE(isTextId(item["Name"]));
        std::string type = item["Type"];
        // A box's Des is itself a text id. Items of the other types need a whole number in Level
        // instead.
        if (type == "Box") {
            auto id = parseInt(item["Des"]);
            EXPECT_TRUE(id && isTextId(*id));
        } else {
            EXPECT_TRUE(parseInt(item["Level"]).has_value());
        }
        if (type == "Weapon" || type == "Equip") {
            std::string des = item[type == "Weapon" ? "WeaponDes" : "EquipDes"];
            // The text id stands before the colon: "12:30" gives 12. With no colon, find returns
            // npos and the whole text is parsed, which is why the next line tests for the colon
            // separately. What follows the colon is not examined.
            auto id = parseInt(des.substr(0, des.find(':')));
            EXPECT_TRUE(des.find(':') != std::string::npos && id && isTextId(*id)) << des;
        }
    }
}

TEST_F(DataAssetTest, BoxesOneToThreeHaveRangeTextsWithLowNotAboveHigh) {
    const Json& boxes = table("boxDatas");
    ASSERT_EQ(boxes.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const Json& box = boxes[i];
        SCOPED_TRACE("box " + std::to_string(i + 1));
        EXPECT_EQ(box["ID"], i + 1);
        for (const char* field : {"Machinery", "Equip", "Diamond", "RewardCount"}) {
            // A range is written low*high, so "2*5" gives {2, 5}. "3" fails on the size, "5*2" on
            // the order and "0*4" on the lower bound of 1.
            auto range = parseInts(box[field], '*');
            ASSERT_TRUE(range && range->size() == 2) << field << " = " << box[field];
            EXPECT_GE((*range)[0], 1) << field;
            EXPECT_LE((*range)[0], (*range)[1]) << field;
        }
        EXPECT_GT(box["OpenTime"].get<double>(), 0.0);      // the diamond price divides by it
        EXPECT_GE(box["DiamondOpenCount"].get<int>(), 5);   // the price is kept between 5 and this
    }
}

TEST_F(DataAssetTest, TwentyMissionsUseTheCountedKeysWithTheSpinAndUpgradeTasksAtTheirRows) {
    const Json& missions = table("missionDatas");
    ASSERT_EQ(missions.size(), 20u);
    // The wheel completes row 1 and the armory row 3 by position; "WATCHAD" is never counted.
    EXPECT_EQ(missions[1]["Title"], "TURN");
    EXPECT_EQ(missions[3]["Title"], "UPGRADE");
    const std::set<std::string> keys = {"LEVEL", "TURN", "KILL", "UPGRADE", "NORMAL", "HARD",
                                        "HERO", "ONLINE", "OPENBOX", "TALENT", "EQUIP"};
    std::set<std::string> used;
    for (const Json& mission : missions) {
        std::string title = mission["Title"];
        EXPECT_TRUE(keys.count(title)) << title;
        used.insert(title);
        EXPECT_GT(mission["Target"].get<int>(), 0) << title;
        EXPECT_GT(mission["AwardNum"].get<int>(), 0) << title;
        // Missions write "Diamonds" where prizeDatas and particleDatas write "Diamond", so the
        // spelling cannot be copied from one table to another.
        EXPECT_TRUE(mission["AwardType"] == "Gold" || mission["AwardType"] == "Diamonds") << title;
        EXPECT_FALSE(mission["English"].get<std::string>().empty());
        EXPECT_FALSE(mission["Chinese"].get<std::string>().empty());
    }
    // The loop has shown that no title lies outside the keys; this adds that each of the 11 keys
    // occurs. Repeats are fine, as 20 missions share them.
    EXPECT_EQ(used, keys);
}

TEST_F(DataAssetTest, EquipmentIsTwentyFourPiecesNamedByKindAndTier) {
    const Json& pieces = table("equipDatas");
    ASSERT_EQ(pieces.size(), 24u);
    // The order is part of the id scheme: four consecutive ids belong to each word, so reordering
    // the words changes which piece an id means.
    const char* words[] = {"Hp", "Power", "Crit", "Clip", "Gold", "Dodge"};
    double bestDodge = 0.0;
    for (int id = 1; id <= 24; ++id) {
        const Json& piece = pieces[id - 1];
        // Kind counts from 0 and tier from 1. Id 4 gives kind 0, tier 4, so "Hp4"; id 7 gives kind
        // 1, tier 3, so "Power3"; id 24 gives kind 5, tier 4, so "Dodge4".
        int kind = (id - 1) / 4, tier = id - 4 * kind;
        EXPECT_EQ(piece["ID"], id);
        EXPECT_EQ(piece["EquipName"], std::string(words[kind]) + std::to_string(tier));
        EXPECT_GT(piece["Add"].get<double>(), 0.0) << id;
        // Kind 5 is Dodge. Its largest Add decides the limit below: 0.15 gives 0.9 and passes,
        // while 0.17 gives 1.02 and fails.
        if (kind == 5) bestDodge = std::max(bestDodge, piece["Add"].get<double>());
    }
    // Damage taken is scaled by (1 - dodge sum); six best dodge pieces at level 100 must leave some.
    EXPECT_LT(6 * bestDodge * 100 / 100, 1.0);
}

TEST_F(DataAssetTest, EveryAnalyticsKindHasAPlatformTokenAndTheVideoKindsALabel) {
    const Json& events = table("eventDatas");
    ASSERT_EQ(events.size(), 57u);
    std::map<int, std::string> android;
    for (const Json& row : table("androidEvntDatas")) android.emplace(row["EventName"].get<int>(), row["ToKen"]);
    std::set<int> ios;
    for (const Json& row : table("iOSEvntDatas")) ios.insert(row["EventName"].get<int>());
    std::set<std::string> labels;
    for (int i = 0; i < 57; ++i) {
        int kind = events[i]["EventName"];
        EXPECT_EQ(kind, 700000 + i);
        // Looking up a kind the Android table lacks creates an empty string, so a missing row and
        // an empty token both fail here.
        EXPECT_FALSE(android[kind].empty()) << kind;
        EXPECT_TRUE(ios.count(kind)) << kind;
        // Kinds 700000 to 700022 are the 23 rewarded-video ones; labels of later kinds are
        // ignored.
        if (kind <= 700022) labels.insert(events[i]["Des"].get<std::string>());
    }
    // A blank label must not count as a distinct one: 22 different labels and one blank would
    // otherwise add up to 23.
    labels.erase("");
    EXPECT_EQ(labels.size(), 23u) << "each rewarded-video kind needs its own label";
}

TEST_F(DataAssetTest, SmallTablesHoldTheRowsTheirReadersIndex) {
    EXPECT_EQ(table("signInDatas").size(), 7u);
    ASSERT_EQ(table("prizeDatas").size(), 6u);
    for (const Json& prize : table("prizeDatas")) {
        EXPECT_TRUE(prize["Type"] == "Gold" || prize["Type"] == "Diamond");
        EXPECT_GT(prize["Num"].get<int>(), 0);
    }
    EXPECT_EQ(table("armorDatas").size(), 2u);
    EXPECT_EQ(table("talentDatas").size(), 6u);
    for (const Json& talent : table("talentDatas")) EXPECT_GT(talent["LevelLimit"].get<int>(), 0);

    const Json& difficulty = table("diffDatas");
    // Found by its ID, so this row may stand anywhere in the table. The assertion after it guards
    // the dereference.
    auto row1 = std::find_if(difficulty.begin(), difficulty.end(), [](const Json& r) { return r["ID"] == 1; });
    ASSERT_NE(row1, difficulty.end());
    EXPECT_LE((*row1)["RLimit"].get<double>(), (*row1)["Init"].get<double>());

    const Json& offline = table("offlineDatas");
    ASSERT_EQ(offline.size(), 100u);
    for (int level = 1; level <= 100; ++level) {
        EXPECT_EQ(offline[level - 1]["ID"], level);
        // Level 1 has no row before it. From level 2 on the income must strictly rise, so two
        // equal neighbours fail.
        if (level > 1) {
            EXPECT_GT(offline[level - 1]["Income"].get<double>(), offline[level - 2]["Income"].get<double>());
        }
    }

    const Json& effects = table("particleDatas");
    ASSERT_EQ(effects.size(), 23u);
    for (int id = 1; id <= 23; ++id) {
        const Json& effect = effects[id - 1];
        EXPECT_EQ(effect["ID"], id);
        // Gold and Diamond are the types that count as bought. The two effects given as rewards
        // must carry some other type; for the remaining effects either is accepted.
        bool bought = effect["Type"] == "Gold" || effect["Type"] == "Diamond";
        // Effect 6 is won on the wheel and effect 16 at the sign-in.
        if (id == 6 || id == 16) {
            EXPECT_FALSE(bought) << id;
        }
        EXPECT_GT(effect["Target"].get<int>(), 0) << id;
    }

    const Json& skills = table("skillDatas");
    ASSERT_EQ(skills.size(), 7u);
    std::set<int> skillTypes;
    for (const Json& skill : skills) {
        int type = skill["Type"];
        skillTypes.insert(type);
        // Number separates its values with '|' and Probability with '+'. "10|20" gives {10, 20}.
        // One value is enough for most types, but 100006 needs at least two.
        auto numbers = parseInts(skill["Number"], '|');
        ASSERT_TRUE(numbers.has_value()) << type;
        EXPECT_GE(numbers->size(), type == 100006 ? 2u : 1u) << type;
        auto chances = parseInts(skill["Probability"], '+');
        EXPECT_TRUE(chances && chances->size() >= 2) << type;
    }
    // With 7 rows and 7 distinct values required, each skill type occurs exactly once.
    EXPECT_EQ(skillTypes, (std::set<int>{100000, 100001, 100002, 100003, 100004, 100005, 100006}));

    std::set<int> moves;
    for (const Json& move : table("aniDatas")) {
        moves.insert(move["Name"].get<int>());
        EXPECT_GT(move["MoveSpeed"].get<double>() * move["Rate"].get<double>(), 0.0);  // a divisor of travel time
    }
    EXPECT_EQ(moves, (std::set<int>{0, 1, 2, 3, 4, 5}));

    const Json& guide = table("noviceGuideDatas");
    ASSERT_GE(guide.size(), 5u);  // the free-box step is step 5
    // Guide steps count from 1 and must stand in order, so step 5 is the row at index 4.
    for (std::size_t i = 0; i < guide.size(); ++i) EXPECT_EQ(guide[i]["ID"], static_cast<int>(i) + 1);

    EXPECT_FALSE(table("npcNames").empty());
    for (const Json& country : table("iPDatas")) {
        std::string lower = country["country_code"], upper = country["upper_country_code"];
        // Converts the copy in place, so from here on lower holds the upper-case form: "us" has to
        // match "US".
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::toupper(c); });
        EXPECT_EQ(lower, upper);
        EXPECT_GT(country["CPM0"].get<double>(), 0.0);
    }
}

TEST_F(DataAssetTest, AwardsAndPurchasesNameGunsAndPiecesThatExist) {
    const Json& awards = table("newBehaviourScripts");
    ASSERT_EQ(awards.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(awards[i]["ID"], i + 1);
    // The three rows hold different sorts of id: a gun, a box level and an equipment piece, in
    // that order, so each has its own range below.
    int gun = awards[0]["AwardID"], box = awards[1]["AwardID"], piece = awards[2]["AwardID"];
    EXPECT_TRUE(gun >= 1 && gun <= 20) << gun;
    EXPECT_TRUE(box >= 1 && box <= 3) << box;  // a box level, and non-zero so the menu can tell it is set
    EXPECT_TRUE(piece >= 1 && piece <= 24) << piece;

    std::set<std::string> codes;
    for (const Json& product : table("purchasers")) {
        std::string code = product["Code"];
        SCOPED_TRACE(code);
        // insert reports false when the code is already in the set, which catches two products
        // sharing one.
        EXPECT_TRUE(codes.insert(code).second) << "duplicate product id";
        EXPECT_FALSE(code.empty());
        int type = product["PurchasinType"];
        EXPECT_TRUE(type == 0 || type == 1);
        // Pairs each grant column with the highest id it may name: 24 pieces, 20 guns.
        for (auto [field, lastId] : {std::pair{"EquipID", 24}, std::pair{"GunID", 20}}) {
            std::string grant = product[field];
            // "0" stands for no grant. It has to be skipped before parsing, since a single value
            // would fail the even-count check.
            if (grant == "0") continue;
            auto values = parseInts(grant, '/');
            // A grant is a flat list of pairs of id and number: "7/2/9/1" is read as (7, 2) and
            // (9, 1). "7/2/9" fails, and this being fatal keeps the i + 1 access in the loop
            // within the list.
            ASSERT_TRUE(values && values->size() % 2 == 0) << field << " = " << grant;
            for (std::size_t i = 0; i < values->size(); i += 2) {
                EXPECT_TRUE((*values)[i] >= 1 && (*values)[i] <= lastId) << field << " = " << grant;
                EXPECT_GE((*values)[i + 1], 1) << field << " = " << grant;
            }
        }
    }
    EXPECT_FALSE(codes.empty());
}

}  // namespace
