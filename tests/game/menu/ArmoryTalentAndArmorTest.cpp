// The talent and armor tabs of the armory as the game ships them: the talent rows built once,
// their texts, upgrades to the limit and the gold offer, each row's button upgrading its own row;
// the helmet and armor upgrades with the daily mission and the difficulty factor; the armor tab's
// panel and tip; the arrival effects and the number keys of the tabs.

#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/core/data/ArmorData.h"
#include "game/core/data/Data.h"
#include "game/core/data/DiffData.h"
#include "game/core/data/MissionData.h"
#include "game/core/data/TalentData.h"
#include "game/core/MyGame.h"
#include "game/menu/armory/ArmoryTabKeys.h"
#include "tests/game/menu/ArmoryFixture.h"

namespace armorytest {
namespace {

using ClassEnum::EquipType;

// Drives the armory pages through their tab handlers and buttons, then reads the result from three
// sides: the player record, the texts on the widgets, and the tips, panels, sounds and events
// collected during the run. A test fills the record first and opens the tab second, because the
// texts checked right after opening come from the levels saved by then. Expected prices are
// computed from the game's own data rows, so retuned prices do not break them. The last fixture
// adds real toggles and key input in front of the same handlers.
class ArmoryTalentTest : public ArmoryTest {
protected:
    ArmoryPages& talentTab() {
        ArmoryPages& p = open();
        p.OnTalentTab(true);
        return p;
    }
    // Reads through pages, so talentTab() has to run first; before the rows are built, at() throws
    // instead of returning a row.
    const ClassEnum::TalentItem& item(int i) { return pages->talents().talentItems().at(static_cast<std::size_t>(i)); }
    // Fires the click event itself, without a pointer, so two presses can follow each other with
    // no frame between them.
    void pressButton(int i) { item(i).btn_LevelUp->onClick().invoke(); }
    static const TalentData& talentRow(int i) { return Data::TalentData().at(static_cast<std::size_t>(i)); }
};

TEST_F(ArmoryTalentTest, TheRowsAreBuiltOnceWithTheirTexts) {
    player().TalentLevelList = {2, 0, 0, 0, 0, 3};
    talentTab();
    ASSERT_EQ(pages->talents().talentItems().size(), 6u);
    EXPECT_EQ(host->tab, EquipType::Talent);
    EXPECT_TRUE(pages->TalentCon->activeSelf());
    EXPECT_FALSE(pages->WeaponCon->activeSelf());
    EXPECT_EQ(item(5).text_Level->text(), "Dodge: +1.5%") << "row 5 at level 3: half a percent a level";
    EXPECT_EQ(item(5)._lv->text(), "Lv:3");
    EXPECT_EQ(item(0).text_Level->text(), "HP: +" + std::to_string(2 * talentRow(0).Add) + "%");
    // The price shown is that of the next step: the base plus AddMoney for each level already
    // owned, here two.
    EXPECT_EQ(item(0).text_Money->text(), std::to_string(talentRow(0).Money + 2 * talentRow(0).AddMoney));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(item(i).Id, i + 1);

    pages->OpenTalentPanel();  // again: nothing new
    EXPECT_EQ(pages->talents().talentItems().size(), 6u);
    EXPECT_EQ(item(5).text_Level->text(), "Dodge: +1.5%");
}

TEST_F(ArmoryTalentTest, EachButtonUpgradesItsOwnRow) {
    player().gold = 100000;
    talentTab();
    // Two different rows are pressed so that handlers sharing one index would show up as a wrong
    // entry in the level list.
    pressButton(1);  // another row first
    pressButton(3);  // then row 4, the damage talent
    EXPECT_EQ(player().TalentLevelList, (std::vector<int>{0, 1, 0, 1, 0, 0}));
    EXPECT_EQ(item(3)._lv->text(), "Lv:1");
    EXPECT_EQ(item(3).text_Money->text(), std::to_string(talentRow(3).Money + talentRow(3).AddMoney));
    // Both rows start at level 0, so they cost their base price with no AddMoney part.
    EXPECT_EQ(player().gold, 100000 - talentRow(1).Money - talentRow(3).Money);
    EXPECT_EQ(player().UpgradeTalent, 2);
    EXPECT_EQ(countSounds(DBMusic::Upgrade), 2u);
    ASSERT_EQ(powers.size(), 2u) << "paid through AddGold: the power pop-up shows";
    EXPECT_EQ(player().fighting, talentRow(1).Money + talentRow(3).Money);
    EXPECT_TRUE(pages->LevelUpPar->isPlaying());
    EXPECT_EQ(pages->LevelUpPar->transform().position(), item(3).btn_LevelUp->transform().position());
}

TEST_F(ArmoryTalentTest, AtTheLimitATipAndShortOfGoldTheGoldOffer) {
    const int limit = talentRow(2).LevelLimit;
    player().TalentLevelList = {0, 0, limit - 1, 0, 0, 0};
    player().gold = talentRow(2).Money + (limit - 1) * talentRow(2).AddMoney;  // exactly the price
    talentTab();
    pressButton(2);
    EXPECT_EQ(player().TalentLevelList[2], limit);
    EXPECT_EQ(player().gold, 0);
    // The purse is now empty and the talent is at its limit, yet the tip about the limit comes and
    // not the gold offer: the limit is judged before the gold.
    pressButton(2);
    EXPECT_EQ(player().TalentLevelList[2], limit);
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0], MyGame::GetStrLanguage(STR::Tip_TalentMax));
    pressButton(0);
    EXPECT_EQ(player().TalentLevelList[0], 0);
    EXPECT_EQ(countPanels(ClassEnum::UIType::UIGetGoldPanel), 1u);
    EXPECT_EQ(tips.size(), 1u) << "no tip for short gold";
}

// Opening this tab has effects of its own, the equipment panel and possibly a hint tip, so a test
// that counts tips afterwards has to clear them first.
class ArmoryArmorTest : public ArmoryTest {
protected:
    ArmoryPages& armorTab() {
        ArmoryPages& p = open();
        p.OnArmorTab(true);
        return p;
    }
};

TEST_F(ArmoryArmorTest, TheArmorTabOpensTheEquipmentPanelByKeyWithItsHint) {
    // Set by hand so that the hint tip expected below does not hinge on the flag's default.
    player()._equipClickHit = false;
    player().HelmetLevel = 4;
    armorTab();
    EXPECT_EQ(countPanels(ClassEnum::UIType::UIEquipPanel), 1u);
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0], MyGame::GetStrLanguage(STR::Hitp));
    EXPECT_EQ(host->tab, EquipType::Armor);
    EXPECT_FALSE(pages->WeaponCon->activeSelf());
    EXPECT_FALSE(pages->TalentCon->activeSelf());
    EXPECT_EQ(pages->equip().level_Helmet->text(), "Lv4");
    const ArmorData& helmet = Data::ArmorData()[0];
    EXPECT_EQ(pages->equip().health_Helmet->text(), "HP+" + std::to_string(4 * helmet.Hp));
    EXPECT_EQ(pages->equip().text_HelmetGold->text(), std::to_string(helmet.Upgrade + 4 * helmet.PriceAdd));
    // The bar is the health bonus on a scale of 200, so a bonus of 50 would fill a quarter of it.
    EXPECT_FLOAT_EQ(pages->equip().slider_Helmet->value(), 4.0f * helmet.Hp / 200.0f);
    EXPECT_EQ(host->equipDots, (std::vector<bool>{false})) << "the equipment dot goes";
    pages->LoadEquipData(EquipType::Armor);  // from the armor tab: nothing again
    EXPECT_EQ(countPanels(ClassEnum::UIType::UIEquipPanel), 1u);
}

TEST_F(ArmoryArmorTest, AHelmetAtNinetyNineReachesOneHundredThenTheButtonDoesNothing) {
    player().HelmetLevel = 99;
    player().gold = 1000000;
    armorTab();
    // Taken before the tap, because the upgrade itself lowers the factor and the old value is gone
    // afterwards.
    const float diffBefore = game->InitDiff;
    tap(pages->equip().btn_Helmet.get());
    EXPECT_EQ(player().HelmetLevel, 100);
    const int paid = 1000000 - player().gold;
    EXPECT_EQ(paid, Data::ArmorData()[0].Upgrade + 99 * Data::ArmorData()[0].PriceAdd);
    EXPECT_EQ(countSounds(DBMusic::Upgrade), 1u);
    EXPECT_LT(game->InitDiff, diffBefore);
    settle();
    tap(pages->equip().btn_Helmet.get());
    EXPECT_EQ(player().HelmetLevel, 100);
    EXPECT_EQ(1000000 - player().gold, paid);
    EXPECT_EQ(countSounds(DBMusic::Upgrade), 1u) << "no sound, no tip";
}

TEST_F(ArmoryArmorTest, TheFirstUpgradeMarksTheDailyMissionAndLowersTheDifficulty) {
    player().gold = 5000;
    armorTab();
    const auto& missions = Data::MissionData();
    ASSERT_GT(missions.size(), 3u);
    // The test leans on the shipped data here: with a higher target one upgrade would no longer
    // mark the mission, and the checks below would fail for that reason.
    ASSERT_EQ(missions[3].Target, 1);
    events.clear();
    tap(pages->equip().btn_Armor.get());
    EXPECT_EQ(player().ArmorLevel, 1);
    EXPECT_EQ(player().UpgradeTime, 1);
    EXPECT_EQ(game->miss[3], 1);
    EXPECT_EQ(countEvents("MissionRed:1"), 1u);
    // One upgrade takes off one LevelUpReduce, counted from the starting factor of difficulty row
    // 1.
    EXPECT_FLOAT_EQ(game->InitDiff, Data::GetDiffData(1)->Init - Data::GetDiffData(1)->LevelUpReduce);
    settle();
    events.clear();
    tap(pages->equip().btn_Armor.get());
    EXPECT_EQ(countEvents("MissionRed"), 0u) << "already marked";
}

TEST_F(ArmoryArmorTest, ShortOfGoldTheHelmetTips) {
    player().gold = 10;
    armorTab();
    tips.clear();
    tap(pages->equip().btn_Helmet.get());
    EXPECT_EQ(player().HelmetLevel, 0);
    EXPECT_EQ(player().gold, 10);
    // Short gold gives a tip here, where a talent row opens the gold panel without one.
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0], MyGame::GetStrLanguage(STR::Tip_MoneyNotEnough));
}

TEST_F(ArmoryArmorTest, TheArrivalKeysPlayTheirEffects) {
    open();
    // The pages have to be open before the broadcast, since it reaches those listening at that
    // moment.
    EventManager::Broadcast<UIButtonEvent::ShowGetPar_Equip>();
    EXPECT_TRUE(pages->GetPar_Equip->isPlaying());
    EXPECT_FALSE(pages->GetPar_Gun->isPlaying());
    EventManager::Broadcast<UIButtonEvent::ShowGetPar_Gun>();
    EXPECT_TRUE(pages->GetPar_Gun->isPlaying());
}

// The tab toggles in a group, with the number keys.
class ArmoryTabKeysTest : public ArmoryTest {
protected:
    void SetUp() override {
        ArmoryTest::SetUp();
        open();
        auto* group = world.createObject("Tabs", &canvas->transform())->addComponent<engine::ToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            toggles[i] = world.createObject("Tab" + std::to_string(i), &group->transform())->addComponent<engine::Toggle>();
            toggles[i]->setGroup(group);
        }
        // The handlers are added after the toggles have joined their group, so changes made while
        // joining do not reach the pages.
        toggles[0]->onValueChanged().add([this](bool on) { pages->OnGunTab(on); }, host);
        toggles[1]->onValueChanged().add([this](bool on) { pages->OnTalentTab(on); }, host);
        toggles[2]->onValueChanged().add([this](bool on) { pages->OnArmorTab(on); }, host);
        keys = world.createObject("Keys")->addComponent<ArmoryTabKeys>();
        // Key n uses slot n - 1: key 3 reads slot 2, the talent toggle. The empty slots at both
        // ends are keys 1 and 5, which must be passed over without a toggle to turn on.
        keys->toggles = {nullptr, toggles[0], toggles[1], toggles[2], nullptr};
        frame();
    }
    void frame() { world.step(gamemanagertest::kFrame); }
    // The key is held for one frame and up for the next, so a second press of the same key counts
    // as a new one.
    void press(const std::string& key) {
        input->keyDown(key);
        frame();
        input->keyUp(key);
        frame();
    }
    engine::Toggle* toggles[3] = {};
    ArmoryTabKeys* keys = nullptr;
};

TEST_F(ArmoryTabKeysTest, NumberKeysTurnTheirTabsOnThroughTheToggles) {
    press("3");
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_EQ(host->tab, EquipType::Talent);
    press("2");
    EXPECT_TRUE(toggles[0]->isOn());
    EXPECT_FALSE(toggles[1]->isOn());
    EXPECT_EQ(host->tab, EquipType::WeaponA);
    press("1");  // home: no toggle here
    press("5");
    EXPECT_EQ(host->tab, EquipType::WeaponA);
}

TEST_F(ArmoryTabKeysTest, KeysAreIgnoredWhileADragIsUnderWay) {
    pages->OnGunTab(true);
    // The pointer goes down and then moves 60 and 100 pixels in frames of their own, so the drag
    // is under way before the key comes.
    input->pointerDown(640, 360);
    frame();
    input->pointerMove(640, 300);
    frame();
    input->pointerMove(640, 200);
    frame();
    press("3");
    EXPECT_FALSE(toggles[1]->isOn());
    input->pointerUp(640, 200);
    frame();
    // The same key works once the pointer is up, which shows that the drag held it back and not
    // the wiring of the slot.
    press("3");
    EXPECT_TRUE(toggles[1]->isOn());
}

}  // namespace
}  // namespace armorytest
