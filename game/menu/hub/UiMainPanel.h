#pragma once
// UiMainPanel: the menu hub, placed on the canvas of "StartScene" and registered as the panel of
// ClassEnum::UIType::UiMainPanel (0). It owns the header (gold, diamonds, power, stamina), the
// side entry buttons, the five tabs of the bottom bar and their pages, the row of four box slots,
// the new-chapter banner and the guide hand; the stage map (StageMap), the mode carousel and the
// battle button (GameModes) are its parts, and the chapter strip (CenterOnChild_byDoTween) finds
// it among its parents.
//
// Where each job lives:
//   hub/UiMainPanel      life cycle, start-up order, header, entry buttons, tabs, box row, banner,
//                        event-bus keys, the return from a battle (BalanceAwared, UnfoldBox, the
//                        thanks routine)
//   hub/HubRules         the hub's rules as pure functions (box restore, banner path, count-up)
//   hub/ArmoryHooks      the gun list, helmet, armor and talent pages (filled by the armory)
//   hub/HubPanelHooks    stamina, red dots, arrival pop-ups and the guide (filled later)
//   map/StageMap         the 11 nodes, the chapter arrows and title, the Hero bar
//   modes/GameModes      the mode carousel, its gates, RandomIndex and the battle entry
//   carousel/...         the chapter strip
//
// Life cycle: onCreated (time scale 1, the battle button opened), onStarted (the whole start-up,
// once, before the first frame), onUpdate (the current node's ring), then destruction with the
// scene: UiBasic calls RemoveEeve, which also writes the box row back into the save.
//
// Calls into parts other libraries fill (the shop, the armory, the side panels) go through world
// services that do nothing until filled: ShopHooks (core), ArmoryHooks, HubPanelHooks.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/data/AdjustEventType.h"
#include "game/core/data/ClassEnum.h"
#include "game/core/data/ClassEnumAwaredType.h"
#include "game/core/data/ClassEnumEquipType.h"
#include "game/core/panels/UiBasic.h"
#include "game/menu/map/StageMap.h"
#include "game/menu/modes/GameModes.h"

namespace engine {
class AudioSource;
}  // namespace engine
class BoxObjBase;
class GameMananger;
struct PlayerInfo;

namespace ClassEnum {
// A screen anchor won rewards of one kind fly to.
struct AwardRoot {
    template <class F>
    static void describe(F& f) {
        f.field("Root", &AwardRoot::Root);
        f.field("awaredType", &AwardRoot::awaredType);
    }
    engine::Handle<engine::Transform> Root;
    AwaredType awaredType = AwaredType::Weapon;
};
}  // namespace ClassEnum

class UiMainPanel final : public UiBasic {
    ENGINE_COMPONENT(UiMainPanel)
public:
    template <class F>
    static void describe(F& f) {
        UiBasic::describe(f);
        f.field("gold", &UiMainPanel::gold);
        f.field("Diamond", &UiMainPanel::Diamond);
        f.field("_zhanli", &UiMainPanel::_zhanli);
        f.field("tili", &UiMainPanel::tili);
        f.field("tiliTime", &UiMainPanel::tiliTime);
        f.field("_storeGold_text", &UiMainPanel::_storeGold_text);
        f.field("_storeDia_text", &UiMainPanel::_storeDia_text);
        f.field("GetAwared", &UiMainPanel::GetAwared);
        f.field("light_Button", &UiMainPanel::light_Button);
        f.field("setting", &UiMainPanel::setting);
        f.field("zhuanpan", &UiMainPanel::zhuanpan);
        f.field("task", &UiMainPanel::task);
        f.field("signIn", &UiMainPanel::signIn);
        f.field("rank", &UiMainPanel::rank);
        f.field("parShop", &UiMainPanel::parShop);
        f.field("ADDGlod", &UiMainPanel::ADDGlod);
        f.field("ADDDiamond", &UiMainPanel::ADDDiamond);
        f.field("btnStore", &UiMainPanel::btnStore);
        f.field("ADDTiLi", &UiMainPanel::ADDTiLi);
        f.field("_storeBox", &UiMainPanel::_storeBox);
        f.field("_storeCount", &UiMainPanel::_storeCount);
        f.field("ParShopRed", &UiMainPanel::ParShopRed);
        f.field("StoreRed", &UiMainPanel::StoreRed);
        f.field("prizeRed", &UiMainPanel::prizeRed);
        f.field("missionRed", &UiMainPanel::missionRed);
        f.field("signInRed", &UiMainPanel::signInRed);
        f.field("ToggleHome", &UiMainPanel::ToggleHome);
        f.field("ToggleweaponA", &UiMainPanel::ToggleweaponA);
        f.field("ToggleweaponB", &UiMainPanel::ToggleweaponB);
        f.field("ToggleArmor", &UiMainPanel::ToggleArmor);
        f.field("ToggleStore", &UiMainPanel::ToggleStore);
        f.field("homePage", &UiMainPanel::homePage);
        f.field("weaponPage", &UiMainPanel::weaponPage);
        f.field("talentPage", &UiMainPanel::talentPage);
        f.field("armorPage", &UiMainPanel::armorPage);
        f.field("storePage", &UiMainPanel::storePage);
        f.field("boxTran", &UiMainPanel::boxTran);
        f.field("cutboxBg", &UiMainPanel::cutboxBg);
        f.field("middleRoot", &UiMainPanel::middleRoot);
        f.field("awardRoot", &UiMainPanel::awardRoot);
        f.field("_OpenNewWaveTran", &UiMainPanel::_OpenNewWaveTran);
        f.field("_waveGuide", &UiMainPanel::_waveGuide);
        f.field("SlierButton", &UiMainPanel::SlierButton);
        // The stage map's and the mode carousel's scene references.
        f.field("levelCon", &UiMainPanel::levelCon);
        f.field("heroCon", &UiMainPanel::heroCon);
        f.field("L", &UiMainPanel::L);
        f.field("R", &UiMainPanel::R);
        f.field("di", &UiMainPanel::di);
        f.field("zhang", &UiMainPanel::zhang);
        f.field("ji1", &UiMainPanel::ji1);
        f.field("ji2", &UiMainPanel::ji2);
        f.field("text_Stage", &UiMainPanel::text_Stage);
        f.field("heroSlidertext", &UiMainPanel::heroSlidertext);
        f.field("heroScrollbarSlider", &UiMainPanel::heroScrollbarSlider);
        f.field("startGame", &UiMainPanel::startGame);
        f.field("heroGame", &UiMainPanel::heroGame);
        f.field("trueGame", &UiMainPanel::trueGame);
        f.field("gameL", &UiMainPanel::gameL);
        f.field("gameR", &UiMainPanel::gameR);
    }

    // --- Operations other panels call (through the bus or directly) ------------------------------
    // The anchor a won reward of `kind` flies to; null when the scene gives none.
    engine::Transform* GetAwaredRoot(ClassEnum::AwaredType kind) const;
    // Moves the box-slot selection to `slot` (null: none).
    void CutBox(BoxObjBase* slot);
    void CutStoreToggle();
    // Puts the box level GameMananger::GetBoxId into the first empty slot (key UiMainShowBox).
    void ShowBox();
    void OpenStore();
    // Counts the shown gold and diamonds (the header's for true, the store page's for false) up to
    // the saved amounts in 0.3 s.
    void AddGoldAndDiamond(bool istype);
    void FreshGold();
    void FreshDiamond();
    void FreshFight();
    void SetParShop(bool shown);
    void CutTooggle();
    void AddGold();
    void AddDiamond();
    void Setting();
    void PrizePanel();
    void MissionPanel();
    void SignInPanel();
    void ParShopPanel();

    // --- UiBasic -----------------------------------------------------------------------------------
    void Info() override;
    void InfoComponent() override;
    void AddEeve() override;
    void RemoveEeve() override;

    // --- The return from a battle ------------------------------------------------------------------
    // The gold of the battle flies in (money panel), else maybe the post-battle box.
    void BalanceAwared();
    // Key UnfoldBox: the post-battle box after a won battle.
    void UnfoldBox();
    // The new-chapter banner slides in, waits 3 s and slides out.
    void OpenNewWave();

    // The hub's parts. The map and the carousel are reached through these by the strip, the
    // autoplay driver's screen reading and the tests.
    StageMap& map() { return map_; }
    const StageMap& map() const { return map_; }
    GameModes& modes() { return modes_; }
    const GameModes& modes() const { return modes_; }
    // The chapter shown and the chapter of the current mode's progress (the strip reads both).
    int section() const { return map_.section; }
    int maxSection() const { return map_.maxSection; }
    void CutL() { map_.CutL(); }
    void CutR() { map_.CutR(); }

    // The live save record and game manager, looked up at each call; null without them.
    ::PlayerInfo* player() const;
    GameMananger* game() const;
    // The click sound (DBMusic::Clik) through the audio manager.
    void clickSound();
    // Opens the panel of `key` through the panel manager.
    void openPanel(ClassEnum::UIType key);

    // The tab shown, ClassEnum::EquipType (None after set-up).
    ClassEnum::EquipType equipType = ClassEnum::EquipType::None;
    // The four box slots in child order (a slot with no box widget is null).
    std::vector<engine::Handle<BoxObjBase>> boxObjs;
    engine::Handle<BoxObjBase> BoxObj;  // the selected slot
    engine::Vector3 waveguidepo{0.0f};  // rest position of the guide hand

    // --- Scene references (set in the scene, never created here) -----------------------------------
    engine::Handle<engine::Text> gold, Diamond, _zhanli, tili, tiliTime, _storeGold_text, _storeDia_text, _storeCount;
    engine::Handle<engine::Object> GetAwared, light_Button, setting, zhuanpan, task, signIn, rank, parShop;
    engine::Handle<engine::Object> ADDGlod, ADDDiamond, btnStore, ADDTiLi, _storeBox;
    engine::Handle<engine::Object> ParShopRed, StoreRed, prizeRed, missionRed, signInRed;
    engine::Handle<engine::Toggle> ToggleHome, ToggleweaponA, ToggleweaponB, ToggleArmor, ToggleStore;
    engine::Handle<engine::Object> homePage, weaponPage, talentPage, armorPage, storePage;
    engine::Handle<engine::Transform> boxTran, middleRoot;
    std::vector<ClassEnum::AwardRoot> awardRoot;  // one anchor per reward kind
    engine::Handle<engine::Object> cutboxBg;
    engine::Handle<engine::RectTransform> _OpenNewWaveTran;
    engine::Handle<engine::Object> _waveGuide, SlierButton;
    engine::Handle<engine::Transform> levelCon;
    engine::Handle<engine::Object> heroCon, L, R;
    engine::Handle<engine::RectTransform> di, zhang, ji1, ji2;
    engine::Handle<engine::Text> text_Stage, heroSlidertext;
    engine::Handle<engine::Slider> heroScrollbarSlider;
    engine::Handle<engine::Object> startGame, heroGame, trueGame, gameL, gameR;

    static constexpr double kAirdropDelaySeconds = 5.0;
    static constexpr float kCountUpSeconds = 0.3f;
    static constexpr double kMoneyDelaySeconds = 0.02;
    static constexpr double kThanksDelaySeconds = 0.04;
    static constexpr int kBoxSlots = 4;

protected:
    void onCreated() override;
    void onStarted() override;
    void onUpdate() override;

private:
    void setUpWidgetsAndBoxes();
    void restoreBoxRow();
    void wireButtons();
    void wireTabs();
    void addKeys();
    // Shows the page of the tab that is on and hides the others.
    void showPage(const engine::Handle<engine::Object>& page);
    void onTabHome(bool on);
    void onTabGuns(bool on);
    void onTabTalents(bool on);
    void onTabArmor(bool on);
    void onTabStore(bool on);
    void onBoughtBox();
    void onRank();
    void wobbleAwared();
    void startGuideLoop();
    void startLightPulse();
    void report(const std::string& name, AdjustEventType kind);
    // Turns a toggle on or off the way the store and armor switches do: its object hidden, the
    // value set, its object shown again.
    static void flip(const engine::Handle<engine::Toggle>& toggle, bool on);

    StageMap map_{*this};
    GameModes modes_{*this};
    engine::AudioSource* bg_ = nullptr;  // the menu music (owned by the audio manager)
    engine::Tween lightPulse_;
};
