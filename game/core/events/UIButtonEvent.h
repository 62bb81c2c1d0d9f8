/*
 * Ties each event key to a fixed number and a spelled name, all at compile time. The enum sets the
 * numbers, the count bounds them and the name table is indexed by them, so the three have to
 * change together. UIButtonEventName leads from key to name; EventManager uses it to turn a key
 * into a string-channel name and to word its log lines.
 */
#pragma once
// UIButtonEvent: the keys of the event bus (EventManager). The numbers are fixed; keys 0 to 4 are
// used by name on the bus's string channel, the rest on its typed channel, each with the argument
// shape given by EventArgs (game/core/EventArgs.h).

#include <array>
#include <cstddef>
#include <string_view>

// The numbers run from 0 without gaps, which lets a key index the name table directly. A name out
// of step with its number would send string-channel calls made by key to another name's listeners.
enum class UIButtonEvent {
    btn_HuandanDown = 0,
    btn_SwappedGunsDown = 1,
    sightBeadBig = 2,
    // Lookups compare names exactly, including case: this one starts with a capital and touchDown
    // does not, so callers passing text must keep each spelling.
    TouchUp = 3,
    touchDown = 4,
    HpShow = 5,
    PlayerHit = 6,
    PlayerHp = 7,
    IsHead = 8,
    ShowSniperImage = 9,
    FreshMainGold = 10,
    FreshMainDiamond = 11,
    FreshMainFight = 12,
    BalanceMultiAward = 13,
    PrizeAward = 14,
    TiLiCallBack = 15,
    PrizeRed = 16,
    SignInRed = 17,
    MissionRed = 18,
    GetOfflineReward = 19,
    OfflineLevelUp = 20,
    BuyGuns = 21,
    ParShopVideo = 22,
    ParShopRed = 23,
    OutCloseEquipPanel = 24,
    SetIconSprite = 25,
    MoveIconSprite = 26,
    CloseIconSprite = 27,
    SetLeftAndRight = 28,
    FreshEquipInfo = 29,
    ShowGetPar_Equip = 30,
    ShowGetPar_Gun = 31,
    ShowComposePar = 32,
    SetEquipTutorial = 33,
    OutOpenTalent = 34,
    OutOpenEquip = 35,
    ShowMoveDamage = 36,
    ShowSellPar = 37,
    ShootInHard = 38,
    ShowShotAward = 39,
    HeroResurrection = 40,
    NormalTaskDouble = 41,
    TaskBoxDouble = 42,
    UiMainShowBox = 43,
    GoldAndDiamond = 44,
    SetEquipShop = 45,
    ResetWeapon = 46,
    FreshStoreRed = 47,
    Store_AdDaimond = 48,
    Store_AdBox = 49,
    Store_AdGold = 50,
    UnfoldBox = 51,
    OpenBox = 52,
    OpenBox1 = 53,
    OpenBox2 = 54,
    OpenBox3 = 55,
    BoxAdTime = 56,
    CutTooggle = 57,
    VideoOpen = 58,
    Not = 59,
    ShowEquipProp = 60,
    ShowDestroyEquipCheck = 61,
    XuSetStoreRed = 62,
    OfflineEarningsDouble = 63,
    MainBoxAwaredAd = 64,
    NextNov = 65,
    PopUpDaily = 66,
    BalanceAwared = 67,
    EnemyCountUiShow = 68,
    UIGetGoldPanel = 69,
    TryOutNewWeapons = 70,
    SetNovWeaponItemShowPOS = 71,
    Isresurgence = 72,
    OpenParadrop = 73,
    AddItem = 74,
    SingInDouble = 75,
    AdCutWeapon = 76,
    ResetStoreBoxShow = 77,
    OpenStore = 78,
};

// Also the size of the name table: a surplus name does not compile, but a lacking one does and
// leaves an empty view at the end.
inline constexpr int kUIButtonEventCount = 79;
// Compares only the last member, here 78 == 79 - 1. A key added after OpenStore must take its
// place in this check, along with a higher count.
static_assert(static_cast<int>(UIButtonEvent::OpenStore) == kUIButtonEventCount - 1);

// Member names in number order, as the string channel and log lines spell them.
inline constexpr std::array<std::string_view, kUIButtonEventCount> kUIButtonEventNames{
    "btn_HuandanDown", "btn_SwappedGunsDown", "sightBeadBig", "TouchUp", "touchDown", "HpShow", "PlayerHit",
    "PlayerHp", "IsHead", "ShowSniperImage", "FreshMainGold", "FreshMainDiamond", "FreshMainFight",
    "BalanceMultiAward", "PrizeAward", "TiLiCallBack", "PrizeRed", "SignInRed", "MissionRed",
    "GetOfflineReward", "OfflineLevelUp", "BuyGuns", "ParShopVideo", "ParShopRed", "OutCloseEquipPanel",
    "SetIconSprite", "MoveIconSprite", "CloseIconSprite", "SetLeftAndRight", "FreshEquipInfo",
    "ShowGetPar_Equip", "ShowGetPar_Gun", "ShowComposePar", "SetEquipTutorial", "OutOpenTalent",
    "OutOpenEquip", "ShowMoveDamage", "ShowSellPar", "ShootInHard", "ShowShotAward", "HeroResurrection",
    "NormalTaskDouble", "TaskBoxDouble", "UiMainShowBox", "GoldAndDiamond", "SetEquipShop", "ResetWeapon",
    "FreshStoreRed", "Store_AdDaimond", "Store_AdBox", "Store_AdGold", "UnfoldBox", "OpenBox", "OpenBox1",
    "OpenBox2", "OpenBox3", "BoxAdTime", "CutTooggle", "VideoOpen", "Not", "ShowEquipProp",
    "ShowDestroyEquipCheck", "XuSetStoreRed", "OfflineEarningsDouble", "MainBoxAwaredAd", "NextNov",
    "PopUpDaily", "BalanceAwared", "EnemyCountUiShow", "UIGetGoldPanel", "TryOutNewWeapons",
    "SetNovWeaponItemShowPOS", "Isresurgence", "OpenParadrop", "AddItem", "SingInDouble", "AdCutWeapon",
    "ResetStoreBoxShow", "OpenStore",
};

// The key's member name; empty for a number that names no key.
constexpr std::string_view UIButtonEventName(UIButtonEvent key) {
    // A cast can give the enum a number that no member has, so the value is range-checked as a
    // signed int, which also catches negatives.
    const int i = static_cast<int>(key);
    // Key 78 yields "OpenStore", while 79 and -1 yield an empty view. The names are string
    // literals, so a returned view stays valid for the whole run.
    return i >= 0 && i < kUIButtonEventCount ? kUIButtonEventNames[static_cast<std::size_t>(i)] : std::string_view{};
}
