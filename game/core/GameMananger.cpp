#include "game/core/GameMananger.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/sdk/Platform.h"
#include "game/core/EventManager.h"
#include "game/core/MyGame.h"
#include "game/core/SaveManangr.h"

GameMananger* GameMananger::Instance = nullptr;
GameMananger::ServiceCalls GameMananger::Services;

void GameMananger::onCreated() {
    Instance = this;
    world().keepAcrossLoads(&object());
}

void GameMananger::onEnabled() {
    if (SaveManangr* store = SaveManangr::Get(world())) playerInfo = &store->PlayerInfo();
}

void GameMananger::onDestroyed() {
    if (Instance == this) Instance = nullptr;
}

// ---- Ads, earnings collection, gold, tips and the ranking reply -------------------------

void GameMananger::ShowRewardAd(int ad) {
    WhitchAds = ad;
    if (!Services.videoReady || !Services.videoReady()) {
        ShowTips(MyGame::GetStrLanguage(STR::Ad_Hit));
        return;
    }
    if (Services.showVideo) Services.showVideo();
}

void GameMananger::AddADCount() {
    engine::log::error("看了广告一次");
    if (!playerInfo) {
        engine::log::error("GameMananger: no save record; the video is not counted");
        return;
    }
    playerInfo->_adcount += 1;
    if (playerInfo->_adcount > 9 && Services.startAdValueReport) Services.startAdValueReport();
}

void GameMananger::GetAwared(int index) {
    if (playerInfo) playerInfo->GetOnlineAwardTime += 1;
    const double amount = static_cast<double>(index) * std::trunc(static_cast<double>(awaredCount));
    const double clamped = std::fmax(std::fmin(amount, std::numeric_limits<int>::max()), std::numeric_limits<int>::min());
    AddGold(std::isfinite(clamped) ? static_cast<int>(clamped) : 0, 0);
    awaredCount = 0.0f;
}

void GameMananger::AddGold(int gold, int equipNum) {
    if (!playerInfo) {
        engine::log::error(engine::log::concat("GameMananger: no save record; ", gold, " gold not added"));
        return;
    }
    playerInfo->gold += gold;
    GiveEquipNum = equipNum;
    EventManager::Broadcast<UIButtonEvent::FreshMainGold>();
    if (gold <= 0) {
        // A payment (0 counts as one) raises the power rating by the amount paid.
        const int old = playerInfo->fighting;
        playerInfo->fighting -= gold;
        ShowPower(old, playerInfo->fighting);
        EventManager::Broadcast<UIButtonEvent::FreshMainFight>();
    } else {
        WhitchRewardShow = 1;
        NeedShowMoney = gold;
        if (moneyPanelView_) moneyPanelView_();
    }
    EventManager::Broadcast<UIButtonEvent::GoldAndDiamond>(true);
}

void GameMananger::ShowPower(int index, int last) {
    if (Services.sendPowerScore) Services.sendPowerScore();
    if (powerView_) powerView_(index, last);
}

void GameMananger::ShowTips(const std::string& content) {
    engine::log::info(engine::log::concat("tip: ", content));
    if (tipView_) tipView_(content);
}

bool GameMananger::GteIsNet() const {
    auto* platform = isActiveAndEnabled() ? world().findService<engine::Platform>() : nullptr;
    if (!platform) return false;
    const engine::NetworkReachability r = platform->reachability().current();
    return r == engine::NetworkReachability::ReachableViaCarrierDataNetwork ||
           r == engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}
