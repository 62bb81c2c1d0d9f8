#pragma once
// ClassEnum::UIType: the keys of the panel manager, one per panel. A panel's template in the
// resource registry is named exactly as its key's member.

#include <array>
#include <string_view>

#include "game/core/data/EnumNames.h"

namespace ClassEnum {

enum class UIType {
    UiMainPanel = 0,           // placed in the menu scene; registers itself
    UISettingPanel = 1,
    UIBalancePanel = 2,        // placed in the results scene
    UICon = 3,                 // the battle screen, placed in every level scene
    UIPrizePanel = 4,
    UISignInPanel = 5,
    UITaskPanel = 6,
    UIUnlockPanel = 7,
    UIMoneyPanel = 8,
    UIThanksPanel = 9,
    UIAddTiLiPanel = 10,
    UIOffLinePanel = 11,
    UIParShopPanel = 12,
    UIEquipPanel = 13,
    UiPlayerDataPanel = 14,
    UiRankPanel = 15,
    UITutorialPanel = 16,
    Box = 17,
    CardShowPanel = 18,
    UIStorePanel = 19,
    OfflineEarningsPanel = 20,
    UIGetGoldPanel = 21,
    UiNewEquip = 22,
    UiWeaponTryOut = 23,
    UiResurgencePanel = 24,
    UiParadropPanel = 25,
    UISceneDesPanel = 26,
    UIStoreGiftBags = 27,
    PurchasingShowPanel = 28,
};

}  // namespace ClassEnum

template <>
struct EnumNames<ClassEnum::UIType> {
    static constexpr int kFirst = 0;
    static constexpr std::array<std::string_view, 29> kNames{
        "UiMainPanel",       "UISettingPanel",  "UIBalancePanel",   "UICon",
        "UIPrizePanel",      "UISignInPanel",   "UITaskPanel",      "UIUnlockPanel",
        "UIMoneyPanel",      "UIThanksPanel",   "UIAddTiLiPanel",   "UIOffLinePanel",
        "UIParShopPanel",    "UIEquipPanel",    "UiPlayerDataPanel", "UiRankPanel",
        "UITutorialPanel",   "Box",             "CardShowPanel",    "UIStorePanel",
        "OfflineEarningsPanel", "UIGetGoldPanel", "UiNewEquip",     "UiWeaponTryOut",
        "UiResurgencePanel", "UiParadropPanel", "UISceneDesPanel",  "UIStoreGiftBags",
        "PurchasingShowPanel"};
};
static_assert(EnumNames<ClassEnum::UIType>::kNames.back() == "PurchasingShowPanel",
              "one name per ClassEnum::UIType member, in number order");
