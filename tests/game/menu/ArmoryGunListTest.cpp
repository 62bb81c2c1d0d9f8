// The gun tab of the armory as the game ships it: the list built from the save in its sorted
// order, the carried gun chosen by a tap, upgrades through a row's button with their tips and
// the gold offer, the damage text, the tab switching's rebuild rules, and the wheel.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/TextFormat.h"
#include "engine/input/Input.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSpace.h"
#include "game/core/data/Data.h"
#include "game/core/data/EnumNames.h"
#include "game/core/MyGame.h"
#include "tests/game/menu/ArmoryFixture.h"

namespace armorytest {
namespace {

using ClassEnum::EquipType;

// Each test fills the save first and opens the pages afterwards, since the rows are built from the
// save as it stands at that moment. The later checks then read the rows, the save and the recorded
// calls side by side.
class ArmoryGunListTest : public ArmoryTest {
protected:
    // Five owned guns, AK47 (4) carried; level 12 by default (rows under scrollbar2).
    void fiveGuns() {
        // The arguments are id, level, fragments and grade. The guns are listed out of sorted
        // order on purpose, so a build that skipped the sort would show 1, 4, 10, 13, 3.
        own({gun(1, 12, 0, 1), gun(4, 30, 2, 2), gun(10, 7, 5, 2), gun(13, 1, 3, 1), gun(3, 5, 0, 3)});
        player().HandA = 4;
        player().wave = 12;
    }
    // Call this after the save is prepared, because open() starts the manager with it. Turning the
    // tab on also plays one click sound, which counts in the tests' sound totals.
    ArmoryPages& gunTab() {
        ArmoryPages& p = open();
        p.OnGunTab(true);
        return p;
    }
    // Looks the row up anew on each call, so it also serves after a rebuild. A missing row throws
    // through at() instead of reading past the end; pages is null until open() has run.
    ClassEnum::EquipCompnent& row(int i) { return *pages->guns().rows().at(static_cast<std::size_t>(i)); }
    // Takes the expected name from the gun table, so the id must have a row there; the result is
    // dereferenced unchecked.
    static std::string gunName(int id) { return std::string(enumName(Data::GetGunData(id)->gunType)); }
};

TEST_F(ArmoryGunListTest, TheListShowsTheGunsSortedAndTheSaveKeepsThatOrder) {
    fiveGuns();
    gunTab();
    const int order[] = {3, 4, 10, 1, 13};  // grade 3; grade 2 by level (30, 7); grade 1 by level (12, 1)
    ASSERT_EQ(pages->guns().rows().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(player().weaponDatas[static_cast<std::size_t>(i)].id, order[i]);
        EXPECT_EQ(row(i).id, order[i]);
        EXPECT_EQ(row(i).name->text(), gunName(order[i]));
        EXPECT_EQ(row(i).seleimage->alpha(), order[i] == 4 ? 1.0f : 0.0f) << "only the carried gun is marked";
        EXPECT_EQ(row(i).zhuanbei->object().activeSelf(), order[i] == 4);
        EXPECT_EQ(row(i).obj->transform().parent(), pages->scrollbar2.get()) << "level 12: rows in scrollbar2";
    }
    // Compares addresses: the current entry must be the listed row itself, here the second, where
    // gun 4 lands after sorting.
    EXPECT_EQ(pages->guns().CurrEquipCompnent, &row(1));
    EXPECT_EQ(row(1).lv->text(), "Lv:30");
    EXPECT_EQ(row(1).lvsliderText->text(), "2/5");
    // The price is 100 times the level plus 100, so level 30 costs 3100.
    EXPECT_EQ(row(1).GoldText->text(), "3100");
    EXPECT_FALSE(row(1).mask->object().activeSelf());
    EXPECT_TRUE(row(2).mask->object().activeSelf()) << "5 of 5 fragments";
    EXPECT_EQ(row(2).upgradeGroup->alpha(), 1.0f);
    EXPECT_EQ(row(1).upgradeGroup->alpha(), 0.5f) << "fragments short";
}

TEST_F(ArmoryGunListTest, AboveLevelThirtyTheRowsStayInTheFirstContainer) {
    fiveGuns();
    // Only the player's level differs from the sorted-list test, where 12 puts the same rows in
    // scrollbar2.
    player().wave = 31;
    gunTab();
    EXPECT_EQ(row(0).obj->transform().parent(), pages->scrollbar.get());
    EXPECT_FALSE(pages->scrollbar2->object().activeSelf());
}

TEST_F(ArmoryGunListTest, ASavedGunWithoutAGunRowIsSkipped) {
    fiveGuns();
    // Grade 4 is above every other owned grade, so this gun would head the list if it were shown.
    player().weaponDatas.push_back(gun(77, 3, 0, 4));  // a damaged save: no gun 77 in the table
    gunTab();
    EXPECT_EQ(pages->guns().rows().size(), 5u);
    EXPECT_TRUE(log.contains("saved gun 77 has no gun row"));
}

TEST_F(ArmoryGunListTest, TappingAnotherRowChangesTheCarriedGunOnceAndTheCarriedRowNothing) {
    fiveGuns();
    gunTab();
    tap(row(1).obj.get());  // the carried AK47
    EXPECT_EQ(countAdjust(AdjustEventType::CutWeapon), 0u);
    EXPECT_EQ(countServer("武器_切换武器"), 0u);
    EXPECT_EQ(countSounds(DBMusic::ChooseGun), 0u);
    EXPECT_EQ(countSounds(DBMusic::Clik), 2u) << "the tab and the row tap";

    // Kept to show that a tap replaces the gun in HandA and leaves HandB as it was.
    const int second = player().HandB;
    tap(row(3).obj.get());  // AR_15
    EXPECT_EQ(player().HandA, 1);
    EXPECT_EQ(player().HandB, second);
    EXPECT_EQ(countAdjust(AdjustEventType::CutWeapon), 1u);
    EXPECT_EQ(countServer("武器_切换武器"), 1u);
    EXPECT_EQ(countSounds(DBMusic::ChooseGun), 1u);
    EXPECT_EQ(row(1).seleimage->alpha(), 0.0f);
    EXPECT_FALSE(row(1).zhuanbei->object().activeSelf());
    EXPECT_EQ(row(3).seleimage->alpha(), 1.0f);
    EXPECT_TRUE(row(3).zhuanbei->object().activeSelf());
    EXPECT_EQ(host->nextNov, 1) << "a tap on another row steps the guide; the carried row's tap does nothing";
    // Row 3 is the carried gun by now, so a second tap must not count as another change.
    tap(row(3).obj.get());
    EXPECT_EQ(countAdjust(AdjustEventType::CutWeapon), 1u);
}

// Both costs are met exactly: level 3 asks 100 * 3 + 100 = 400 gold and 5 fragments, and the save
// holds just that. A check that demanded more than the cost would fail here, and both balances
// must end at zero.
TEST_F(ArmoryGunListTest, ASuccessfulUpgradeSpendsExactlyAndRefreshesTheRowAndHeader) {
    own({gun(10, 3, 5, 2)});
    player().HandA = 10;
    player().wave = 12;
    player().gold = 400;
    player().fighting = 50;
    gunTab();
    tap(row(0).upgrade.get());
    EXPECT_EQ(player().gold, 0);
    EXPECT_EQ(player().weaponDatas[0].count, 0);
    EXPECT_EQ(player().weaponDatas[0].lv, 4);
    // Fighting power goes from 50 to 450, a rise equal to the 400 gold paid here.
    EXPECT_EQ(player().fighting, 450);
    EXPECT_EQ(row(0).lv->text(), "Lv:4");
    // At level 4 the next price is 100 * 4 + 100 = 500.
    EXPECT_EQ(row(0).GoldText->text(), "500");
    EXPECT_EQ(row(0).lvsliderText->text(), "0/5");
    EXPECT_EQ(row(0).upgradeGroup->alpha(), 0.5f);
    EXPECT_EQ(host->freshGold, 1);
    EXPECT_EQ(host->freshFight, 1);
    EXPECT_EQ(countSounds(DBMusic::LevelUp), 1u);
    EXPECT_EQ(countServer("武器_升级武器成功"), 1u);
    EXPECT_EQ(countServer("武器_升级武器10"), 1u);
    ASSERT_EQ(countAdjust(AdjustEventType::WeaponUpgradeSuccessfully), 1u);
    // The count asserted above guarantees that the list is not empty before back() is read; the
    // upgrade must also be the last event sent.
    EXPECT_EQ(services->events.back().second, (GameServices::Pairs{{"id", gunName(10)}}));
    EXPECT_TRUE(tips.empty());
    EXPECT_EQ(moneyPanels, 0) << "no fly-in for the gun upgrade";
    EXPECT_EQ(countPanels(ClassEnum::UIType::UIGetGoldPanel), 0u);
}

// The wave field is the player's level, which the case names give as Level4, Level5 or Level12;
// the level field is the gun's own.
struct FailCase {
    std::string name;
    int wave, level, fragments, gold;
    STR tip;
    bool offer;  // the gold offer (key 21) opens too
};
// The fixture already derives from a gtest test class, so only the parameter interface is added,
// not TestWithParam.
class ArmoryUpgradeFailTest : public ArmoryGunListTest, public testing::WithParamInterface<FailCase> {};

// A refused upgrade must leave level, fragments and gold untouched, yet it still reports the
// failure and steps the guide once.
TEST_P(ArmoryUpgradeFailTest, TipsAndFromLevelFiveAlsoOffersGold) {
    const FailCase& c = GetParam();
    own({gun(10, c.level, c.fragments, 2)});
    player().HandA = 10;
    player().wave = c.wave;
    player().gold = c.gold;
    gunTab();
    tap(row(0).upgrade.get());
    EXPECT_EQ(player().weaponDatas[0].lv, c.level);
    EXPECT_EQ(player().weaponDatas[0].count, c.fragments);
    EXPECT_EQ(player().gold, c.gold);
    ASSERT_EQ(tips.size(), 1u);
    // The expected text goes through the same language lookup as the game's, so the check does not
    // depend on the wording.
    EXPECT_EQ(tips[0], MyGame::GetStrLanguage(c.tip));
    EXPECT_EQ(countPanels(ClassEnum::UIType::UIGetGoldPanel), c.offer ? 1u : 0u);
    EXPECT_EQ(countServer("武器_升级武器失败"), 1u);
    EXPECT_EQ(countAdjust(AdjustEventType::WeaponUpgradeFailed), 1u);
    EXPECT_EQ(host->nextNov, 1);
    EXPECT_EQ(row(0).GoldText->text(), std::to_string(100 * c.level + 100)) << "the price still shows";
}

// When both are short, the gold tip wins: gun level 5 costs 600 against 10 gold. At gun level 51
// the 99999 gold covers the price of 5200, yet the upgrade is still refused, with the fragment
// tip.
INSTANTIATE_TEST_SUITE_P(ArmoryGunList, ArmoryUpgradeFailTest, testing::Values(
    FailCase{"Level4ShortOfFragments", 4, 1, 3, 1000, STR::Tip_NoGunChip, false},
    FailCase{"Level5ShortOfFragments", 5, 1, 3, 1000, STR::Tip_NoGunChip, true},
    FailCase{"Level5ShortOfBoth", 5, 5, 0, 10, STR::Tip_MoneyNotEnough, true},
    FailCase{"Level12AtTheTopLevel", 12, 51, 40, 99999, STR::Tip_NoGunChip, true}),
    [](const auto& info) { return info.param.name; });

TEST_F(ArmoryGunListTest, TheDamageTextOfALevelThreeGun) {
    own({gun(4, 3, 0, 2)});
    player().HandA = 4;
    gunTab();
    const float dps = Data::GetGunData(4)->Dps;
    // Level 3 adds 40 to the table's Dps, twice the 20 that the green part announces for the next
    // upgrade.
    EXPECT_EQ(row(0)._BulletSlider->_text->text(),
              "<color=#FFFFFF>" + engine::formatNumber(dps + 40.0f) + "</color> +<color=#00FF00>20</color>");
    EXPECT_EQ(row(0)._BulletSlider->_BulletText->text(),
              "<color=#FFFFFF>" + std::to_string(Data::GetGunData(4)->BulletCount) + "</color> +<color=#00FF00>0</color>");
}

struct RebuildCase {
    std::string name;
    EquipType from;
    bool rebuilt;
};
class ArmoryTabRebuildTest : public ArmoryGunListTest, public testing::WithParamInterface<RebuildCase> {};

// A sixth gun is slipped into the save after the first build, so the row count tells the outcome:
// 6 if the list was rebuilt, 5 if the old rows were kept. The tab, the gun page and the page
// number must be set either way.
TEST_P(ArmoryTabRebuildTest, TheGunTabRebuildsOnlyFromArmorTalentHomeOrNone) {
    fiveGuns();
    open();
    pages->LoadEquipData(EquipType::WeaponA);  // the first build
    player().weaponDatas.push_back(gun(2, 1, 0, 2));
    // Set after the first build, because LoadEquipData itself moves the hub's tab to WeaponA.
    host->tab = GetParam().from;
    pages->LoadEquipData(EquipType::WeaponA);
    EXPECT_EQ(pages->guns().rows().size(), GetParam().rebuilt ? 6u : 5u);
    EXPECT_EQ(host->tab, EquipType::WeaponA);
    EXPECT_TRUE(pages->WeaponCon->activeSelf());
    EXPECT_EQ(pages->guns().WhitchWeaponPage, 1);
}

INSTANTIATE_TEST_SUITE_P(ArmoryGunList, ArmoryTabRebuildTest, testing::Values(
    RebuildCase{"FromNone", EquipType::None, true}, RebuildCase{"FromHome", EquipType::Home, true},
    RebuildCase{"FromTalent", EquipType::Talent, true}, RebuildCase{"FromArmor", EquipType::Armor, true},
    RebuildCase{"FromStore", EquipType::Store, false}, RebuildCase{"FromTheGunTab", EquipType::WeaponA, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(ArmoryGunListTest, AGrantRebuildsTheList) {
    fiveGuns();
    gunTab();
    player().weaponDatas.push_back(gun(2, 1, 0, 2));
    // The gun tab is already open, a state in which loading it again would keep the old rows, so
    // the broadcast alone must cause the rebuild.
    EventManager::Broadcast<UIButtonEvent::ResetWeapon>();
    EXPECT_EQ(pages->guns().rows().size(), 6u);
}

TEST_F(ArmoryGunListTest, TheWheelScrollsTheListUnderThePointerAndSetScrollPosKeepsIt) {
    std::vector<ClassEnum::WeaponData> guns;
    // Twelve rows give the list enough length to move by more than the 100 units checked below.
    for (int id = 1; id <= 12; ++id) guns.push_back(gun(id, 1, 0, 1));
    own(guns);
    player().HandA = 1;
    player().wave = 40;  // rows in scrollbar, the content the view scrolls
    gunTab();
    run(0.1);
    auto* view = pages->scrollbar->object().getComponentInParent<engine::ScrollRect>();
    ASSERT_NE(view, nullptr);
    const engine::UiRect box = engine::UiSpace::screenRect(*engine::RectTransform::of(view->object()));
    const float before = pages->scrollbar->localPosition().y;
    // The wheel acts on the view under the pointer, so the pointer is first moved to the middle of
    // that view's screen rectangle.
    input->pointerMove(box.center().x, box.center().y);
    input->scroll(0.0f, -3.0f);  // towards the player: further down the list
    run(0.1);
    const float scrolled = pages->scrollbar->localPosition().y;
    EXPECT_GT(scrolled, before + 100.0f) << "the list moved up, showing later rows";
    // Only the vertical offset survives this call; the horizontal one must stand at -1080 / 2 =
    // -540.
    pages->SetScrollPos();
    EXPECT_FLOAT_EQ(pages->scrollbar->localPosition().y, scrolled) << "the reset leaves the scroll alone";
    EXPECT_FLOAT_EQ(pages->scrollbar->localPosition().x, -540.0f) << "half the 1080-wide view";
}

}  // namespace
}  // namespace armorytest
