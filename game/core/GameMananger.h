#pragma once
// GameMananger: the central state of the running game, one per process, kept across scene
// changes and reached through GameMananger::Instance. This is its start-up core: it publishes
// itself when created and obtains the save store when enabled, so the record is loaded (or a
// fresh save written) before anything else reads it.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneDocument.h"
#include "game/core/AdjustEventType.h"
#include "game/core/ClassEnumRankData.h"
#include "game/core/PlayerInfo.h"

class GameMananger final : public engine::Component {
    ENGINE_COMPONENT(GameMananger)
public:
    template <class F>
    static void describe(F& f) {
        f.field("TipsContent", &GameMananger::TipsContent);
        f.field("PowerContent", &GameMananger::PowerContent);
    }

    static GameMananger* Instance;

    // The tip pop-up (a root image with a child "Text") and the power pop-up (a root image, a
    // child "Text", a child "Power" whose child "Image" is the arrow); set by the first scene.
    std::shared_ptr<const engine::Template> TipsContent;
    std::shared_ptr<const engine::Template> PowerContent;

    // The save store's live record (null until enabled).
    ::PlayerInfo* playerInfo = nullptr;

    // ---- Ads, earnings collection, gold, tips and the ranking reply -----------------------
    // What the rewarded-video front, the ad and server services and the ranking panel use of the
    // manager.

    // What the manager asks of the services subsystem (the ad front and the server client).
    // That subsystem is built on top of this library, so it installs these calls at set-up
    // (registerServicesComponents); an absent call behaves as if no ad network or server were
    // there: no video is ready, nothing is sent.
    struct ServiceCalls {
        std::function<bool()> videoReady;           // the active ad network's getVideo
        std::function<void()> showVideo;            // its ShowVideo; it zeroes the time scale itself
        std::function<void()> showInterstitial;     // its ShowInterstitial
        std::function<void()> loadVideo;            // its LoadVideo
        std::function<void()> startAdValueReport;   // AdManager::synchronousIp
        std::function<void()> sendPowerScore;       // LogServerManager::ModeifiScore
        std::function<void(const std::string&)> sendDeepLink;  // LogServerManager::SendDeepLink
        std::function<void(AdjustEventType, const std::vector<std::pair<std::string, std::string>>&)>
            adjustEvent;                            // AdjustEventManager::AdjustEvent
    };
    static ServiceCalls Services;

    int WhitchAds = 0;               // purpose number of the pending rewarded video
    engine::DateTime LastEnterTime;  // local time the current battle started (set by the battle)
    float awaredCount = 0.0f;        // gold accrued online since launch, not yet collected
    int WhitchRewardShow = 0;        // what the money panel flies in: 1 gold, 2 diamonds
    int NeedShowMoney = 0;           // the amount the money panel shows
    int GiveEquipNum = 0;            // equipment pieces the money panel flies in with gold
    ClassEnum::RankData rankData;    // the ranking list last received from the ranking server

    const ClassEnum::RankData& m_RankData() const { return rankData; }
    void m_RankData(ClassEnum::RankData data) { rankData = std::move(data); }

    // Asks the active ad network for a rewarded video paying purpose `ad`: the purpose is kept
    // in WhitchAds; with no video ready the tip for STR::Ad_Hit shows and nothing else happens.
    // The time scale is set to 0 by the network's ShowVideo, which first notes the scale in
    // force so that a video closed without its reward can give it back.
    void ShowRewardAd(int ad);
    // Counts one watched video; from the tenth uncounted one on it starts the ad-value report.
    void AddADCount();
    // Pays `index` times the whole online gold (AddGold) and zeroes it.
    void GetAwared(int index);
    // Adds gold (negative or 0 pays: the power rating rises by the amount paid and the power
    // pop-up shows); a gain opens the money panel.
    void AddGold(int gold, int equipNum);
    // Reports the power rating to the ranking server and shows the power pop-up from `index` to
    // `last`.
    void ShowPower(int index, int last);
    // Shows a short floating tip (also written to the log at info level).
    void ShowTips(const std::string& content);
    // True when the network is reachable by local area network or by carrier data.
    bool GteIsNet() const;

    // The panel framework's views of the steps above; until it sets them they do nothing.
    void SetTipView(std::function<void(const std::string&)> view) { tipView_ = std::move(view); }
    void SetPowerView(std::function<void(int, int)> view) { powerView_ = std::move(view); }
    // Opens the money panel (UIMoneyPanel) and plays the GetMoney sound.
    void SetMoneyPanelView(std::function<void()> view) { moneyPanelView_ = std::move(view); }

protected:
    void onCreated() override;
    void onEnabled() override;
    void onDestroyed() override;

private:
    std::function<void(const std::string&)> tipView_;
    std::function<void(int, int)> powerView_;
    std::function<void()> moneyPanelView_;
};
