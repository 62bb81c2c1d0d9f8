/*
 * Gives analytics events fixed integer codes and pairs each code with its text through an
 * EnumNames specialisation. The two halves are joined only by position: code 700000 + i belongs to
 * the text at index i, so the enum and the name array have to change together and in the same
 * order.
 */
#pragma once
// AdjustEventType: the analytics event kinds, 700000 and up. The kinds named AD_... are
// rewarded-video rewards; their EventData rows carry the label sent with the event.

#include <array>
#include <string_view>

#include "game/core/data/EnumNames.h"

enum class AdjustEventType {
    // Only this member has an explicit number; each later one is its predecessor plus one, so ad
    // is 700023 and deeplink is 700056. Inserting a member in the middle shifts the codes after
    // it, while adding one at the end leaves them alone.
    AD_BalanceMultiAward = 700000,
    AD_PrizeAward,
    AD_GetOfflineReward,
    AD_ParShopVideo,
    AD_NormalTaskDouble,
    AD_OfflineLevelUp,
    AD_TaskBoxDouble,
    AD_Store_AdDaimond,
    AD_Store_AdBox,
    AD_Store_AdGold,
    AD_StoreOpenBox,
    AD_1OpenBoxAddSpeed,
    AD_2OpenBoxAddSpeed,
    AD_3OpenBoxAddSpeed,
    AD_OfflineEarningsDouble,
    AD_Main0BoxAwaredAd,
    AD_Main1BoxAwaredAd,
    AD_Main2BoxAwaredAd,
    AD_UIGetGoldPanel,
    AD_AdCutWeapon,
    AD_Isresurgence,
    AD_OpenParadrop,
    AD_SingInDouble,
    ad,
    TaskButton,
    WeaponUpgradeSuccessfully,
    ClickOnlineRewards,
    DiaOpenSeniorBox,
    CoinsRevive,
    DailyCheck,
    DailyReward,
    WeaponUpgradeFailed,
    EnterHeroMode,
    PrizeButton,
    FreeSeniorBox,
    FirstEnterGame,
    FreeReward,
    FreeRotatePrize,
    GoldOpen3Box,
    GoldOpenBox,
    HelpSkill,
    LockGun,
    open,
    payment,
    StoreButton,
    PurchaseSkillGrid,
    guide_step,
    RankingReward,
    CutWeapon,
    set_player_id,
    stage_end,
    stage_start,
    UserSkill,
    WeaponStrengThening,
    SyntheticEquipment,
    pay_fail,
    deeplink,
};

template <>
struct EnumNames<AdjustEventType> {
    // Has to equal the number of the enum's first member, as a text's index is the code minus
    // this: TaskButton, 700024, sits at index 24.
    static constexpr int kFirst = 700000;
    // The size is 700056 - 700000 + 1 = 57. Too many texts fail to compile, but too few would
    // leave empty entries at the end without an error.
    static constexpr std::array<std::string_view, 57> kNames{
        "AD_BalanceMultiAward", "AD_PrizeAward", "AD_GetOfflineReward", "AD_ParShopVideo",
        "AD_NormalTaskDouble", "AD_OfflineLevelUp", "AD_TaskBoxDouble", "AD_Store_AdDaimond",
        "AD_Store_AdBox", "AD_Store_AdGold", "AD_StoreOpenBox", "AD_1OpenBoxAddSpeed",
        "AD_2OpenBoxAddSpeed", "AD_3OpenBoxAddSpeed", "AD_OfflineEarningsDouble",
        "AD_Main0BoxAwaredAd", "AD_Main1BoxAwaredAd", "AD_Main2BoxAwaredAd", "AD_UIGetGoldPanel",
        "AD_AdCutWeapon", "AD_Isresurgence", "AD_OpenParadrop", "AD_SingInDouble", "ad",
        "TaskButton", "WeaponUpgradeSuccessfully", "ClickOnlineRewards", "DiaOpenSeniorBox",
        "CoinsRevive", "DailyCheck", "DailyReward", "WeaponUpgradeFailed", "EnterHeroMode",
        "PrizeButton", "FreeSeniorBox", "FirstEnterGame", "FreeReward", "FreeRotatePrize",
        "GoldOpen3Box", "GoldOpenBox", "HelpSkill", "LockGun", "open", "payment", "StoreButton",
        "PurchaseSkillGrid", "guide_step", "RankingReward", "CutWeapon", "set_player_id",
        "stage_end", "stage_start", "UserSkill", "WeaponStrengThening", "SyntheticEquipment",
        "pay_fail", "deeplink"};
};
