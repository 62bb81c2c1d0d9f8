/*
 * Builds the fixed table of video rewards at compile time and looks rows up by purpose number. A
 * row starts from row(), which sets the common fields, and small wrappers then add an argument or
 * an ordering flag. The wrappers take and return a row by value, so they nest: purpose 2 is a row
 * with the bool argument false whose server event goes first.
 */
#include "game/services/AdRewardTable.h"

#include <array>

namespace {

using A = AdRewardRow::Argument;
using K = UIButtonEvent;
using T = AdjustEventType;

// Leaves the argument at None and the three flags false; passing nullopt as lookup, as purpose 7
// does, means no analytics event.
constexpr AdRewardRow row(int purpose, K key, std::optional<T> lookup, std::string_view label) {
    AdRewardRow r;
    r.purpose = purpose;
    r.key = key;
    r.lookup = lookup;
    r.label = label;
    return r;
}
// The argument kind is set along with the value, so the 0 of purpose 16 differs from having no
// argument. Purposes 16 to 18 broadcast the same key, and this number is what tells them apart.
constexpr AdRewardRow withInt(AdRewardRow r, int value) {
    r.argument = A::Int;
    r.value = value;
    return r;
}
constexpr AdRewardRow withBool(AdRewardRow r, bool value) {
    r.argument = A::Bool;
    r.value = value ? 1 : 0;
    return r;
}
constexpr AdRewardRow serverFirst(AdRewardRow r) {
    r.serverBeforeAnalytics = true;
    return r;
}

// Has no analytics kind, and its flag asks for the offer panel to be hidden once the broadcast is
// out.
constexpr AdRewardRow staminaOffer() {
    AdRewardRow r = row(3, K::TiLiCallBack, std::nullopt, "广告_体力");
    r.closeStaminaOffer = true;
    return r;
}
// Its flag asks for the gold to be paid before the broadcast, so listeners run after the payment.
constexpr AdRewardRow onlineEarnings() {
    AdRewardRow r = row(4, K::GetOfflineReward, T::AD_GetOfflineReward, "广告_离线在线收益");
    r.payOnlineGoldFirst = true;
    return r;
}

// The analytics kinds do not follow the purpose numbers (5 uses 700005, 6 uses 700003; 14 uses
// 700010, 15 uses 700014); the three box slots share one label; 17 and 18 spell "Mian".
constexpr std::array kRows{
    withInt(row(1, K::BalanceMultiAward, T::AD_BalanceMultiAward, "广告_双倍奖励"), 2),
    serverFirst(withBool(row(2, K::PrizeAward, T::AD_PrizeAward, "广告_转盘"), false)),
    staminaOffer(),
    onlineEarnings(),
    row(5, K::OfflineLevelUp, T::AD_OfflineLevelUp, "广告_升级离线等级"),
    row(6, K::ParShopVideo, T::AD_ParShopVideo, "广告_获取特效"),
    row(7, K::HeroResurrection, std::nullopt, "广告_Hero复活"),
    serverFirst(row(8, K::NormalTaskDouble, T::AD_NormalTaskDouble, "广告_双倍普通任务")),
    row(9, K::TaskBoxDouble, T::AD_TaskBoxDouble, "广告_双倍任务宝箱"),
    row(10, K::Store_AdDaimond, T::AD_Store_AdDaimond, "广告_商店钻石"),
    row(11, K::Store_AdBox, T::AD_Store_AdBox, "广告_商店小宝箱"),
    row(12, K::Store_AdGold, T::AD_Store_AdGold, "广告_商店金币"),
    row(14, K::VideoOpen, T::AD_StoreOpenBox, "广告_直接开启宝箱"),
    row(15, K::OfflineEarningsDouble, T::AD_OfflineEarningsDouble, "广告_离线收益双倍"),
    withInt(row(16, K::MainBoxAwaredAd, T::AD_Main0BoxAwaredAd, "广告_Main主页面钻石"), 0),
    withInt(row(17, K::MainBoxAwaredAd, T::AD_Main1BoxAwaredAd, "广告_Mian主页面宝箱"), 1),
    withInt(row(18, K::MainBoxAwaredAd, T::AD_Main2BoxAwaredAd, "广告_Mian主页面金币"), 2),
    row(19, K::UIGetGoldPanel, T::AD_UIGetGoldPanel, "广告_金币不足"),
    row(20, K::AdCutWeapon, T::AD_AdCutWeapon, "广告_试用新武器"),
    withBool(row(21, K::Isresurgence, T::AD_Isresurgence, "广告_复活"), true),
    row(22, K::OpenParadrop, T::AD_OpenParadrop, "广告_空投"),
    row(23, K::SingInDouble, T::AD_SingInDouble, "广告_签到双倍"),
    row(100, K::OpenBox1, T::AD_1OpenBoxAddSpeed, "广告_宝箱加速"),
    row(200, K::OpenBox2, T::AD_2OpenBoxAddSpeed, "广告_宝箱加速"),
    row(300, K::OpenBox3, T::AD_3OpenBoxAddSpeed, "广告_宝箱加速"),
};

}  // namespace

// The span points into a static array, so it and the row pointers from findAdRewardRow stay valid
// for the whole run.
std::span<const AdRewardRow> adRewardRows() { return kRows; }

// Purposes are unique in the table, so the first match is the sole one. A number without a row,
// such as 13, gives null, which the caller must check.
const AdRewardRow* findAdRewardRow(int purpose) {
    for (const AdRewardRow& r : kRows)
        if (r.purpose == purpose) return &r;
    return nullptr;
}
