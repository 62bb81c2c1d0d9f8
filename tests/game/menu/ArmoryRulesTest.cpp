// The armory's rules over the save record, case by case: the gun list's order, choosing the
// carried gun, the gun upgrade with its tips, the talent, helmet and armor steps, the difficulty
// factor and the daily upgrade mission. No world: each rule takes the record and its data rows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/data/ClassEnum.h"
#include "game/core/data/DiffData.h"
#include "game/core/data/MissionData.h"
#include "game/core/data/TalentData.h"
#include "game/core/save/PlayerInfo.h"
#include "game/menu/armory/ArmoryRules.h"

namespace {

using ClassEnum::WeaponData;

// Calls the armory functions directly on records built by hand, then checks both what they return
// and what they left in the record. Rules with several outcomes run over tables with a new
// PlayerInfo per row, so one case cannot lean on the gold or levels of another. Expected prices
// are literal numbers, so a changed price step has to be carried into the tables too. This helper
// cuts a gun list down to its ids, so that an order compares as one vector.
std::vector<int> ids(const std::vector<WeaponData>& guns) {
    std::vector<int> out;
    for (const WeaponData& g : guns) out.push_back(g.id);
    return out;
}

TEST(ArmoryRules, GunsSortByGradeThenLevelHighestFirst) {
    // The three values are id, level and grade. Gun 10 at level 7 still comes before gun 7 at
    // level 30, because grade 2 outranks grade 1 whatever the level.
    std::vector<WeaponData> guns{{1, 12, 1}, {4, 30, 2}, {10, 7, 2}, {13, 1, 1}, {16, 55, 3}, {7, 30, 1}};
    armory::sortGuns(guns);
    // Grade 3, then the grade 2 guns by level (30 before 7), then grade 1 by level (30, 12, 1).
    EXPECT_EQ(ids(guns), (std::vector<int>{16, 4, 10, 7, 1, 13}));
}

TEST(ArmoryRules, FragmentRequirementByLevel) {
    // Level 1 asks for 1 fragment, the other levels below 3 for 4, and from 3 on it is 5. The
    // upgrade table below fits when the level passed in is the one being reached: a gun at level 1
    // pays 4, the entry for level 2.
    const struct {
        int level, need;
    } cases[] = {{1, 1}, {2, 4}, {0, 4}, {-3, 4}, {3, 5}, {51, 5}};
    for (const auto& c : cases) EXPECT_EQ(armory::GetUpDebris(c.level), c.need) << "level " << c.level;
}

TEST(ArmoryRules, OnlyAnotherFilledRowChangesTheCarriedGun) {
    PlayerInfo p;
    p.HandA = 4;
    p.HandB = 13;
    EXPECT_FALSE(armory::chooseCarriedGun(p, 4)) << "the carried gun";
    EXPECT_FALSE(armory::chooseCarriedGun(p, 0)) << "a row not yet filled";
    EXPECT_EQ(p.HandA, 4);
    EXPECT_TRUE(armory::chooseCarriedGun(p, 10));
    EXPECT_EQ(p.HandA, 10);
    EXPECT_EQ(p.HandB, 13) << "the second gun stays";
}

// One row holds the gun and purse before, then what is expected after. The price is compared on
// refusals too, so it is the price asked, not the gold taken.
struct UpgradeCase {
    std::string name;
    int level, fragments, gold;
    bool upgraded;
    STR tip;  // what a refusal shows
    int levelAfter, fragmentsAfter, goldAfter, price;
};
class GunUpgradeTest : public testing::TestWithParam<UpgradeCase> {};

TEST_P(GunUpgradeTest, SpendsGoldAndFragmentsOrRefusesWithItsTip) {
    const UpgradeCase& c = GetParam();
    PlayerInfo p;
    p.gold = c.gold;
    p.fighting = 1000;
    // The gun to upgrade has id 9 but sits at index 1, so the rule has to find it by id. Its
    // fragments are kept in the same row, in count.
    p.weaponDatas = {{7, 1, 1}, {9, c.level, 2}};
    p.weaponDatas[1].count = c.fragments;
    const armory::GunUpgrade r = armory::upgradeGun(p, 9);
    EXPECT_TRUE(r.owned);
    EXPECT_EQ(r.upgraded, c.upgraded);
    if (!c.upgraded) {
        EXPECT_EQ(r.tip, c.tip);
    }
    EXPECT_EQ(r.price, c.price);
    EXPECT_EQ(p.weaponDatas[1].lv, c.levelAfter);
    EXPECT_EQ(p.weaponDatas[1].count, c.fragmentsAfter);
    EXPECT_EQ(p.gold, c.goldAfter);
    EXPECT_EQ(p.fighting, c.upgraded ? 1000 + c.price : 1000) << "the power rating rises by the price paid";
    EXPECT_EQ(p.weaponDatas[0].lv, 1) << "another gun";
}

// The price is 100 x (level + 1): 400 at level 3, 5200 at level 51. Gold is judged before
// fragments, as the row short of both shows the money tip. Level 51 is the last one: 30 fragments
// and 99999 gold still end in a refusal, with the fragment tip.
INSTANTIATE_TEST_SUITE_P(ArmoryRules, GunUpgradeTest, testing::Values(
    UpgradeCase{"ExactGoldAndFragmentsLeaveNothing", 3, 5, 400, true, STR::Tip_NoGunChip, 4, 0, 0, 400},
    UpgradeCase{"LevelOneWithFourFragments", 1, 4, 200, true, STR::Tip_NoGunChip, 2, 0, 0, 200},
    UpgradeCase{"LevelOneWithThreeFragments", 1, 3, 1000, false, STR::Tip_NoGunChip, 1, 3, 1000, 200},
    UpgradeCase{"FiftyToFiftyOne", 50, 5, 5100, true, STR::Tip_NoGunChip, 51, 0, 0, 5100},
    UpgradeCase{"AtFiftyOneRefusedAtThePrice5200", 51, 30, 99999, false, STR::Tip_NoGunChip, 51, 30, 99999, 5200},
    UpgradeCase{"ShortOfBothShowsGold", 5, 0, 10, false, STR::Tip_MoneyNotEnough, 5, 0, 10, 600},
    UpgradeCase{"ShortOfGoldOnly", 5, 9, 599, false, STR::Tip_MoneyNotEnough, 5, 9, 599, 600}),
    [](const auto& info) { return info.param.name; });

TEST(ArmoryRules, AGunTheSaveDoesNotOwnUpgradesNothing) {
    PlayerInfo p;
    p.gold = 5000;
    const armory::GunUpgrade r = armory::upgradeGun(p, 3);
    EXPECT_FALSE(r.owned);
    EXPECT_FALSE(r.upgraded);
    EXPECT_EQ(p.gold, 5000);
}

TEST(ArmoryRules, DamageTextAndBarsOfAGunRow) {
    // Dps - 20 + 20 x level: a gun at level 3 shows Dps + 40.
    EXPECT_EQ(armory::gunDamageText(50.0f, 3), "<color=#FFFFFF>90</color> +<color=#00FF00>20</color>");
    EXPECT_EQ(armory::gunDamageText(12.5f, 3), "<color=#FFFFFF>52.5</color> +<color=#00FF00>20</color>");
    EXPECT_EQ(armory::gunClipText(30), "<color=#FFFFFF>30</color> +<color=#00FF00>0</color>");
    EXPECT_FLOAT_EQ(armory::gunDamageBar(50.5f, 3), 90.5f / 1050.0f) << "the scale takes the whole Dps";
    EXPECT_FLOAT_EQ(armory::gunNextDamageBar(50.5f, 3), 110.5f / 1050.0f);
}

// Six rows with ids 1 to 6, a base price of 300 and 150 more per level. Index 1 gets the limit 5,
// which the case table below approaches and reaches.
std::vector<TalentData> talentRows() {
    std::vector<TalentData> rows(6);
    for (int i = 0; i < 6; ++i) rows[i] = TalentData{i + 1, "", "", 1, 300, 150, 10};
    rows[1].LevelLimit = 5;
    return rows;
}

TEST(ArmoryRules, TalentStepsUpToTheLimit) {
    // Prices are 300 + 150 x level, so level 4 costs 900. A refusal carries its price as well, and
    // 99999 gold at level 5 shows that the limit stops the step, not the purse.
    const struct {
        const char* name;
        int level, gold;
        armory::TalentOutcome outcome;
        int levelAfter, price;
    } cases[] = {
        {"OneBelowTheLimit", 4, 900, armory::TalentOutcome::Upgraded, 5, 900},
        {"AtTheLimit", 5, 99999, armory::TalentOutcome::AtLimit, 5, 1050},
        {"ShortOfGold", 2, 599, armory::TalentOutcome::ShortOfGold, 2, 600},
        {"ExactGold", 0, 300, armory::TalentOutcome::Upgraded, 1, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerInfo p;
        p.gold = c.gold;
        p.TalentLevelList = {0, c.level, 0, 0, 0, 0};
        p.UpgradeTalent = 2;
        const armory::TalentStep step = armory::talentLevelUp(p, 1, talentRows());
        EXPECT_EQ(step.outcome, c.outcome);
        EXPECT_EQ(step.price, c.price);
        EXPECT_EQ(p.TalentLevelList[1], c.levelAfter);
        EXPECT_EQ(p.UpgradeTalent, c.outcome == armory::TalentOutcome::Upgraded ? 3 : 2);
        // The rule reads the gold to pick the outcome but takes none, so a caller that does not
        // pay after Upgraded gives the level away.
        EXPECT_EQ(p.gold, c.gold) << "the caller pays";
    }
}

TEST(ArmoryRules, ATalentIndexWithoutARowOrLevelChangesNothing) {
    PlayerInfo p;
    p.gold = 99999;
    p.TalentLevelList = {0, 0, 0};
    // Index 4 has a data row but no entry among the three saved levels; -1 has neither. Both lists
    // bound the index.
    EXPECT_EQ(armory::talentLevelUp(p, 4, talentRows()).outcome, armory::TalentOutcome::NoRow);
    EXPECT_EQ(armory::talentLevelUp(p, -1, talentRows()).outcome, armory::TalentOutcome::NoRow);
    EXPECT_EQ(p.UpgradeTalent, 0);
}

TEST(ArmoryRules, TalentNameTextKeepsTheNameAndShowsTheBonus) {
    // The arguments are the text, the row index, the level and the bonus per level. Index 5 counts
    // in halves, 3 x 1 / 2 = 1.5; index 0 in whole percents, 3 x 2 = 6.
    EXPECT_EQ(armory::talentNameText("Dodge: +0%", 5, 3, 1), "Dodge: +1.5%");
    EXPECT_EQ(armory::talentNameText("HP: +4%", 0, 3, 2), "HP: +6%");
    EXPECT_EQ(armory::talentNameText("Gold", 4, 7, 1), "Gold: +7%") << "a name without a colon";
    EXPECT_EQ(armory::talentNameText("Dodge: +1.5%", 5, 4, 1), "Dodge: +2%");
}

TEST(ArmoryRules, HelmetAndArmorStopAtOneHundred) {
    const struct {
        const char* name;
        int item, level, gold, price;
        armory::EquipOutcome outcome;
        int levelAfter;
    } cases[] = {
        {"HelmetNinetyNine", 1, 99, 10100, 10100, armory::EquipOutcome::Upgraded, 100},
        {"HelmetAtOneHundred", 1, 100, 99999, 10200, armory::EquipOutcome::AtMax, 100},
        {"ArmorExactGold", 2, 0, 300, 300, armory::EquipOutcome::Upgraded, 1},
        {"ArmorShortOfGold", 2, 3, 659, 660, armory::EquipOutcome::ShortOfGold, 3},
        {"NeitherItem", 3, 0, 99999, 1, armory::EquipOutcome::NoItem, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerInfo p;
        p.gold = c.gold;
        (c.item == 1 ? p.HelmetLevel : p.ArmorLevel) = c.level;
        EXPECT_EQ(armory::equipLevelUp(p, c.item, c.price), c.outcome);
        // Item 3 had its level put in ArmorLevel, so it is read back as item 2 to show that the
        // refused call left the armor alone.
        EXPECT_EQ(armory::equipLevel(p, c.item == 3 ? 2 : c.item), c.levelAfter);
        EXPECT_EQ(p.UpgradeTime, c.outcome == armory::EquipOutcome::Upgraded ? 1 : 0);
    }
}

TEST(ArmoryRules, ReduceDiffNeverLeavesTheFactorBelowItsLimit) {
    // The last two values matter here: the floor 0.7 and the step 0.01. From 0.705 a step would
    // give 0.695, so 0.7 comes back, and a factor already below the floor is lifted to it.
    const DiffData diff{1, 1.0f, 0.05f, 0.1f, 1.3f, 0.7f, 0.01f};
    const struct {
        float before, after;
    } cases[] = {{1.0f, 0.99f}, {0.705f, 0.7f}, {0.7f, 0.7f}, {0.5f, 0.7f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(armory::ReduceDiff(c.before, diff), c.after) << "from " << c.before;
    float factor = 1.0f;
    for (int i = 0; i < 100; ++i) factor = armory::ReduceDiff(factor, diff);
    EXPECT_FLOAT_EQ(factor, 0.7f) << "a hundred upgrades end at the limit";
}

TEST(ArmoryRules, TheUpgradeMissionIsMarkedOnceItsTargetIsReached) {
    std::vector<MissionData> missions(5);
    missions[3].Target = 2;
    std::vector<int> flags(5, 0);
    EXPECT_FALSE(armory::markUpgradeMission(flags, 1, missions));
    // True comes back on the call that sets the flag and not on later ones, so a caller can
    // announce the mission on it without repeating itself.
    EXPECT_TRUE(armory::markUpgradeMission(flags, 2, missions));
    EXPECT_EQ(flags[3], 1);
    EXPECT_FALSE(armory::markUpgradeMission(flags, 3, missions)) << "already marked";
    std::vector<int> shortFlags(3, 0);
    EXPECT_FALSE(armory::markUpgradeMission(shortFlags, 9, missions)) << "flags too short";
}

}  // namespace
