/*
 * Simulates an ad SDK with a queue of timed events. Calls from the game record themselves, update
 * the state flags and queue events; none of them calls the listener directly. dispatch() moves the
 * clock on, takes out what is due, sorts it and passes each event to deliver(), which updates the
 * flags, records the event and then tells the listener. The flags tie both halves together: a show
 * or load sets one, and a later event clears it, so without regular dispatches a started video
 * stays showing and further shows are refused.
 */
#include "engine/sdk/SimulatedAdNetwork.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Object.h"

namespace engine {
namespace {

// Real time to the end of a simulated video, and the spacing of events after it.
constexpr double kVideoSeconds = 0.5;
constexpr double kEarlyCloseSeconds = 0.25;
// Must stay above kVideoSeconds, or the late reward would no longer come after the close.
constexpr double kLateRewardSeconds = 0.6;
constexpr double kInterstitialLoadSeconds = 0.2;
constexpr double kInterstitialSeconds = 0.5;
// Frames accumulate 1/60 s steps; a due time reached up to rounding counts as reached.
constexpr double kTimeSlack = 1e-9;

// Stands in when a show names no placement, and supplies the reward details for named ones too.
const AdPlacement kDefaultPlacement{"DefaultRewardedVideo", "Virtual Item", 1};

}  // namespace

// An unknown text leaves the outcome member at its initialiser, Reward or Load, which is what the
// warnings promise. The settings are not read again; later changes go through the setters.
SimulatedAdNetwork::SimulatedAdNetwork(const Settings& settings) {
    videoAvailable_ = settings.getBool("ads.video", true);
    const std::string outcome = settings.getString("ads.outcome", "reward");
    if (auto parsed = parseOutcome(outcome))
        outcome_ = *parsed;
    else
        log::warning(log::concat("setting ads.outcome: unknown outcome \"", outcome, "\"; using \"reward\""));
    const std::string interstitial = settings.getString("ads.interstitial", "load");
    if (auto parsed = parseInterstitialOutcome(interstitial))
        interstitialOutcome_ = *parsed;
    else
        log::warning(log::concat("setting ads.interstitial: unknown outcome \"", interstitial, "\"; using \"load\""));
}

// The match is exact and case-sensitive, so "Reward" gives nullopt, which the constructor turns
// into a warning.
std::optional<SimulatedAdNetwork::Outcome> SimulatedAdNetwork::parseOutcome(std::string_view text) {
    if (text == "reward") return Outcome::Reward;
    if (text == "reward_after_close") return Outcome::RewardAfterClose;
    if (text == "reward_twice") return Outcome::RewardTwice;
    if (text == "close_early") return Outcome::CloseEarly;
    if (text == "fail") return Outcome::Fail;
    return std::nullopt;
}

std::optional<SimulatedAdNetwork::InterstitialOutcome> SimulatedAdNetwork::parseInterstitialOutcome(std::string_view text) {
    if (text == "load") return InterstitialOutcome::Load;
    if (text == "fail") return InterstitialOutcome::Fail;
    if (text == "show_fail") return InterstitialOutcome::ShowFail;
    return std::nullopt;
}

// The delay counts from the last dispatch, not from the moment of the call: after a dispatch at
// 12.0 s, a delay of 0.5 is due at 12.5. The sequence number keeps events with equal due times in
// the order they were queued.
void SimulatedAdNetwork::queue(double afterSeconds, Kind kind, Event extra) {
    extra.due = now_ + afterSeconds;
    extra.sequence = nextSequence_++;
    extra.kind = kind;
    queue_.push_back(std::move(extra));
}

void SimulatedAdNetwork::init(const std::string& appKey) {
    calls_.push_back("init " + appKey);
    // Only a true state is announced; with no video available, init queues nothing.
    if (videoAvailable_) queue(0.0, Kind::Availability, {.available = true});
}

void SimulatedAdNetwork::setListener(Handle<Component> listener) {
    calls_.push_back("setListener");
    // An empty handle passes without a warning. A component of the wrong type is still stored, but
    // the cast in deliver() then gives null, so events are recorded and nobody is told.
    if (listener.get() && !dynamic_cast<AdNetworkListener*>(listener.get())) {
        log::warning(log::concat("ad network: the component of \"", listener->object().name(),
                                 "\" is no AdNetworkListener; it will hear nothing"));
    }
    listener_ = listener;
}

void SimulatedAdNetwork::showRewardedVideo(const std::string& placement) {
    calls_.push_back("showRewardedVideo " + (placement.empty() ? kDefaultPlacement.name : placement));
    // The refusal is queued like any other event, so the caller's handler never runs inside its
    // own show call.
    if (!videoAvailable_ || showingVideo_) {
        queue(0.0, Kind::VideoShowFailed,
              {.error = {kNoFillCode, showingVideo_ ? "Show Fail - a video is already showing" : "Show Fail - No ads to show"}});
        return;
    }
    Event rewarded{.placement = kDefaultPlacement};
    if (!placement.empty()) rewarded.placement.name = placement;
    switch (outcome_) {
        case Outcome::Reward:
        case Outcome::RewardTwice:
            // Set here rather than on the opened event, so a second show before the next dispatch
            // is already refused. The closed event clears it, so each script that sets it must
            // queue one.
            showingVideo_ = true;
            queue(0.0, Kind::VideoOpened);
            queue(0.0, Kind::VideoStarted);
            queue(kVideoSeconds, Kind::VideoEnded);
            queue(kVideoSeconds, Kind::VideoRewarded, rewarded);
            // The events at 0.5 s share one due time, so the order of these queue calls is the
            // order of delivery: ended, rewarded, rewarded again, closed.
            if (outcome_ == Outcome::RewardTwice) queue(kVideoSeconds, Kind::VideoRewarded, rewarded);
            queue(kVideoSeconds, Kind::VideoClosed);
            break;
        case Outcome::RewardAfterClose:
            showingVideo_ = true;
            queue(0.0, Kind::VideoOpened);
            queue(0.0, Kind::VideoStarted);
            queue(kVideoSeconds, Kind::VideoEnded);
            queue(kVideoSeconds, Kind::VideoClosed);
            // The close at 0.5 s has already cleared showingVideo_, so this reward can arrive
            // while a newer show is running.
            queue(kLateRewardSeconds, Kind::VideoRewarded, rewarded);
            break;
        case Outcome::CloseEarly:
            showingVideo_ = true;
            queue(0.0, Kind::VideoOpened);
            queue(kEarlyCloseSeconds, Kind::VideoClosed);
            break;
        case Outcome::Fail:
            // showingVideo_ stays false on this path, as no closed event would follow to clear it.
            queue(0.0, Kind::VideoShowFailed, {.error = {kNoFillCode, "Show Fail - simulated failure"}});
            break;
    }
}

void SimulatedAdNetwork::loadInterstitial() {
    calls_.push_back("loadInterstitial");
    // The dropped request gets no event of its own; the result of the load under way answers both.
    if (interstitialLoading_) return;  // one load at a time, as the SDK does
    interstitialLoading_ = true;
    // The outcome is read now, so changing it later does not alter a load already queued. ShowFail
    // loads normally and is acted on in showInterstitial().
    if (interstitialOutcome_ == InterstitialOutcome::Fail)
        queue(kInterstitialLoadSeconds, Kind::InterstitialLoadFailed, {.error = {kLoadFailCode, "Load Fail - no fill"}});
    else
        queue(kInterstitialLoadSeconds, Kind::InterstitialReady);
}

void SimulatedAdNetwork::showInterstitial() {
    calls_.push_back("showInterstitial");
    // Both flags matter: a new load can become ready while the previous interstitial is still
    // showing.
    if (!interstitialReady_ || showingInterstitial_) {
        queue(0.0, Kind::InterstitialShowFailed, {.error = {kNoFillCode, "Show Fail - no interstitial loaded"}});
        return;
    }
    // Cleared ahead of the simulated failure below, so a failed show uses up the load as well.
    interstitialReady_ = false;  // an interstitial is shown once; the next needs a new load
    if (interstitialOutcome_ == InterstitialOutcome::ShowFail) {
        queue(0.0, Kind::InterstitialShowFailed, {.error = {kNoFillCode, "Show Fail - simulated failure"}});
        return;
    }
    showingInterstitial_ = true;
    queue(0.0, Kind::InterstitialOpened);
    queue(0.0, Kind::InterstitialShowSucceeded);
    queue(kInterstitialSeconds, Kind::InterstitialClosed);
}

void SimulatedAdNetwork::validateIntegration() {
    calls_.push_back("validateIntegration");
    log::info("ad network: simulated SDK, integration check passed (no ads are shown)");
}

// Only recorded: queued events are not held back by a pause, as their timing depends on dispatch()
// alone.
void SimulatedAdNetwork::onApplicationPause(bool paused) { calls_.push_back(paused ? "pause true" : "pause false"); }

// Queries see the new value at once, the listener at the next dispatch. A video already showing
// plays on to its end.
void SimulatedAdNetwork::setVideoAvailable(bool available) {
    if (available == videoAvailable_) return;
    videoAvailable_ = available;
    queue(0.0, Kind::Availability, {.available = available});
}

void SimulatedAdNetwork::dispatch(double realSeconds) {
    // The clock never runs backwards: a smaller time than the last one is treated as no time
    // passed.
    now_ = std::max(now_, realSeconds);
    // Only what was queued before this dispatch: a handler that shows again gets its events on
    // a later frame, as from a real SDK.
    std::vector<Event> due;
    for (const auto& e : queue_)
        if (e.due <= now_ + kTimeSlack) due.push_back(e);
    if (due.empty()) return;
    // Uses the same test as the copy above, with now_ unchanged between them, so exactly the
    // copied events leave the queue. This happens before any handler runs, as handlers may add to
    // queue_.
    std::erase_if(queue_, [&](const Event& e) { return e.due <= now_ + kTimeSlack; });
    // After a long frame several steps fall due together, and sorting restores their order: a jump
    // from 12.0 to 13.0 delivers a close due at 12.5 before a reward due at 12.6.
    std::sort(due.begin(), due.end(), [](const Event& a, const Event& b) {
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    for (const auto& e : due) deliver(e);
}

void SimulatedAdNetwork::deliver(const Event& event) {
    // The network's own state changes first, so a handler that asks sees the new state. A show
    // that fails never started showing, so its failure leaves the state alone (a show refused
    // while another plays must not end that one).
    switch (event.kind) {
        case Kind::VideoClosed: showingVideo_ = false; break;
        case Kind::InterstitialReady:
            interstitialLoading_ = false;
            interstitialReady_ = true;
            break;
        case Kind::InterstitialLoadFailed: interstitialLoading_ = false; break;
        case Kind::InterstitialClosed: showingInterstitial_ = false; break;
        default: break;
    }
    // Looked up for each event, so a listener set by one handler already receives the next event
    // of the same frame. With none, the event is still recorded.
    auto* l = dynamic_cast<AdNetworkListener*>(listener_.get());
    switch (event.kind) {
        case Kind::Availability:
            delivered_.push_back(event.available ? "availability true" : "availability false");
            if (l) l->onRewardedVideoAvailabilityChanged(event.available);
            break;
        case Kind::VideoOpened:
            delivered_.push_back("video opened");
            if (l) l->onRewardedVideoOpened();
            break;
        case Kind::VideoStarted:
            delivered_.push_back("video started");
            if (l) l->onRewardedVideoStarted();
            break;
        case Kind::VideoEnded:
            delivered_.push_back("video ended");
            if (l) l->onRewardedVideoEnded();
            break;
        case Kind::VideoRewarded:
            delivered_.push_back("video rewarded");
            if (l) l->onRewardedVideoRewarded(event.placement);
            break;
        // showingVideo_ is already false here, so the handler may start the next video; its events
        // wait for a later dispatch.
        case Kind::VideoClosed:
            delivered_.push_back("video closed");
            if (l) l->onRewardedVideoClosed();
            break;
        case Kind::VideoShowFailed:
            delivered_.push_back("video show failed");
            if (l) l->onRewardedVideoShowFailed(event.error);
            break;
        // The ready flag is already set, so the handler can call showInterstitial() straight away.
        case Kind::InterstitialReady:
            delivered_.push_back("interstitial ready");
            if (l) l->onInterstitialReady();
            break;
        // The loading flag is already cleared, so a retry from this handler is accepted and not
        // dropped as a duplicate.
        case Kind::InterstitialLoadFailed:
            delivered_.push_back("interstitial load failed");
            if (l) l->onInterstitialLoadFailed(event.error);
            break;
        case Kind::InterstitialOpened:
            delivered_.push_back("interstitial opened");
            if (l) l->onInterstitialOpened();
            break;
        case Kind::InterstitialShowSucceeded:
            delivered_.push_back("interstitial show succeeded");
            if (l) l->onInterstitialShowSucceeded();
            break;
        case Kind::InterstitialShowFailed:
            delivered_.push_back("interstitial show failed");
            if (l) l->onInterstitialShowFailed(event.error);
            break;
        case Kind::InterstitialClosed:
            delivered_.push_back("interstitial closed");
            if (l) l->onInterstitialClosed();
            break;
    }
}

}  // namespace engine
