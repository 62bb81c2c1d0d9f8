#pragma once
// SimulatedAdNetwork: the ad network of the headless build and of tests. It shows nothing; each
// show plays a script of SDK events timed in real seconds from the show, so the game's handlers
// run in the order and at the pace a real SDK would drive them. Every call the game makes is
// recorded, and so is every event delivered.
//
// Settings (read when made):
//   ads.video         true (default) / false: whether a rewarded video is available
//   ads.outcome       what each rewarded show does (seconds after the show):
//                       "reward" (default)   opened 0, started 0, ended 0.5, rewarded 0.5, closed 0.5
//                       "reward_after_close" opened 0, started 0, ended 0.5, closed 0.5, rewarded 0.6
//                       "reward_twice"       as "reward" with a second rewarded event after the first
//                       "close_early"        opened 0, closed 0.25 (no reward)
//                       "fail"               show failed 0
//   ads.interstitial  "load" (default): a load is ready 0.2 s later; "fail": every load fails
//                     0.2 s later; "show_fail": loads, but every show fails. A show of a loaded
//                     interstitial: opened 0, show succeeded 0, closed 0.5.
// A rewarded show while no video is available, or while one is showing, fails at once (the
// "show failed" event on the next frame); so does an interstitial show with none loaded.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Settings.h"
#include "engine/sdk/AdNetwork.h"

namespace engine {

class SimulatedAdNetwork final : public AdNetwork {
public:
    enum class Outcome { Reward, RewardAfterClose, RewardTwice, CloseEarly, Fail };
    enum class InterstitialOutcome { Load, Fail, ShowFail };

    SimulatedAdNetwork() = default;
    explicit SimulatedAdNetwork(const Settings& settings);

    // The setting texts above; nothing for an unknown text.
    static std::optional<Outcome> parseOutcome(std::string_view text);
    static std::optional<InterstitialOutcome> parseInterstitialOutcome(std::string_view text);

    // --- AdNetwork ----------------------------------------------------------------------------
    void init(const std::string& appKey) override;
    void setListener(Handle<Component> listener) override;
    bool isRewardedVideoAvailable() const override { return videoAvailable_; }
    void showRewardedVideo(const std::string& placement = {}) override;
    void loadInterstitial() override;
    bool isInterstitialReady() const override { return interstitialReady_; }
    void showInterstitial() override;
    void validateIntegration() override;
    void onApplicationPause(bool paused) override;
    void dispatch(double realSeconds) override;

    // --- Test and script controls -------------------------------------------------------------
    // Changes availability; a change is announced to the listener on the next frame.
    void setVideoAvailable(bool available);
    void setOutcome(Outcome outcome) { outcome_ = outcome; }
    void setInterstitialOutcome(InterstitialOutcome outcome) { interstitialOutcome_ = outcome; }
    bool showingVideo() const { return showingVideo_; }
    bool hasPendingEvents() const { return !queue_.empty(); }

    // The calls the game made, in order: "init <key>", "setListener", "showRewardedVideo
    // <placement>", "loadInterstitial", "showInterstitial", "validateIntegration", "pause true".
    const std::vector<std::string>& calls() const { return calls_; }
    // The events delivered, in order: "availability true", "video opened", "video started",
    // "video ended", "video rewarded", "video closed", "video show failed", "interstitial
    // ready", "interstitial load failed", "interstitial opened", "interstitial show succeeded",
    // "interstitial show failed", "interstitial closed".
    const std::vector<std::string>& delivered() const { return delivered_; }

    static constexpr int kNoFillCode = 509;
    static constexpr int kLoadFailCode = 510;

private:
    enum class Kind {
        Availability,
        VideoOpened,
        VideoStarted,
        VideoEnded,
        VideoRewarded,
        VideoClosed,
        VideoShowFailed,
        InterstitialReady,
        InterstitialLoadFailed,
        InterstitialOpened,
        InterstitialShowSucceeded,
        InterstitialShowFailed,
        InterstitialClosed,
    };
    struct Event {
        double due = 0.0;
        std::uint64_t sequence = 0;
        Kind kind = Kind::Availability;
        bool available = false;
        AdPlacement placement{};
        AdError error{};
    };
    void queue(double afterSeconds, Kind kind) { queue(afterSeconds, kind, Event{}); }
    void queue(double afterSeconds, Kind kind, Event extra);
    void deliver(const Event& event);

    bool videoAvailable_ = true;
    Outcome outcome_ = Outcome::Reward;
    InterstitialOutcome interstitialOutcome_ = InterstitialOutcome::Load;
    bool showingVideo_ = false;
    bool interstitialReady_ = false;
    bool interstitialLoading_ = false;
    bool showingInterstitial_ = false;

    Handle<Component> listener_;
    double now_ = 0.0;  // the real time of the last dispatch: shows are timed from it
    std::uint64_t nextSequence_ = 0;
    std::vector<Event> queue_;
    std::vector<std::string> calls_;
    std::vector<std::string> delivered_;
};

}  // namespace engine
