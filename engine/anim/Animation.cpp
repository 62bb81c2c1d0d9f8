#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// Time slack in seconds: an event a rounding error away from the frame's end fires in this frame,
// so 45 frames of 1/60 s reach an event at 0.75 s.
constexpr double kEpsilon = 1e-7;
// Passes over one event that one update may fire before the rest are dropped (a tiny clip
// looping through a huge step).
constexpr int kMaxPassesPerUpdate = 256;

}  // namespace

std::string Animation::stateNameOf(const AnimationClipData& data) {
    const std::string& name = data.name();
    const auto slash = name.find_last_of('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

void Animation::buildStates() const {
    if (built_) return;
    built_ = true;
    auto add = [this](const std::shared_ptr<const AnimationClipData>& data) {
        if (!data) return;
        const std::string name = stateNameOf(*data);
        for (const auto& s : states_)
            if (s->name() == name) return;
        states_.push_back(std::make_unique<AnimationState>(name, data));
    };
    for (const auto& data : clips) add(data);
    add(clip);
}

AnimationState* Animation::addClip(std::shared_ptr<const AnimationClipData> clipData, std::string name) {
    buildStates();
    if (!clipData) {
        log::warning(log::concat("Animation on \"", object().name(), "\": addClip(\"", name, "\") without a clip"));
        return nullptr;
    }
    for (auto& s : states_) {
        if (s->name() != name) continue;
        // Replaced in place: callers may hold the state's pointer. The raised play count drops
        // events of the old clip still pending in this frame.
        const unsigned playCount = s->playCount_ + 1;
        *s = AnimationState(std::move(name), std::move(clipData));
        s->playCount_ = playCount;
        return s.get();
    }
    states_.push_back(std::make_unique<AnimationState>(std::move(name), std::move(clipData)));
    return states_.back().get();
}

AnimationState* Animation::addClip(std::shared_ptr<const AnimationClipData> clipData) {
    if (!clipData) {
        log::warning(log::concat("Animation on \"", object().name(), "\": addClip without a clip"));
        return nullptr;
    }
    std::string name = stateNameOf(*clipData);
    return addClip(std::move(clipData), std::move(name));
}

const std::vector<std::unique_ptr<AnimationState>>& Animation::states() {
    buildStates();
    return states_;
}

const AnimationState* Animation::find(std::string_view name) const {
    buildStates();
    for (const auto& s : states_)
        if (s->name() == name) return s.get();
    return nullptr;
}

AnimationState* Animation::state(std::string_view name) { return const_cast<AnimationState*>(find(name)); }

bool Animation::play(std::string_view name) {
    AnimationState* target = state(name);
    if (!target) {
        log::warning(log::concat("Animation on \"", object().name(), "\": no clip \"", name, "\" to play"));
        return false;
    }
    for (auto& s : states_)
        if (s.get() != target && s->playing_) stop(s->name());
    if (target->playing_) return true;
    target->playing_ = true;
    target->firstStep_ = true;
    target->timeSeconds_ = 0.0;
    ++target->playCount_;
    return true;
}

bool Animation::play() {
    if (!clip) {
        log::warning(log::concat("Animation on \"", object().name(), "\": no default clip to play"));
        return false;
    }
    return play(stateNameOf(*clip));
}

void Animation::stop() {
    for (auto& s : states()) stop(s->name());
}

void Animation::stop(std::string_view name) {
    AnimationState* s = state(name);
    if (!s) return;
    s->playing_ = false;
    s->timeSeconds_ = 0.0;
    ++s->playCount_;
}

bool Animation::isPlaying() const {
    buildStates();
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->playing_; });
}

bool Animation::isPlaying(std::string_view name) const {
    const AnimationState* s = find(name);
    return s && s->playing_;
}

void Animation::collect(AnimationState& s, double from, double to, std::vector<Pending>& out) const {
    const double length = s.length();
    const bool first = s.firstStep_;
    auto inWindow = [&](double at) { return first ? at >= from - kEpsilon && at <= to + kEpsilon
                                                  : at > from + kEpsilon && at <= to + kEpsilon; };
    auto push = [&](double at, const AnimationEvent& e) { out.push_back({at, &s, s.playCount_, e}); };
    const bool wraps = length > 0.0 && (s.wrapMode_ == WrapMode::Loop || s.wrapMode_ == WrapMode::PingPong);

    if (!wraps) {
        for (const auto& e : s.events_)
            if (inWindow(e.timeSeconds)) push(e.timeSeconds, e);
        return;
    }
    const double firstPass = std::max(0.0, std::floor((from - kEpsilon) / length));
    const double lastPass = std::floor((to + kEpsilon) / length);
    if (lastPass - firstPass >= kMaxPassesPerUpdate) {
        log::warning(log::concat("Animation on \"", object().name(), "\": clip \"", s.name(), "\" looped more than ",
                                 kMaxPassesPerUpdate, " times in one update; the extra events are dropped"));
    }
    for (const auto& e : s.events_) {
        int passes = 0;
        for (double pass = firstPass; pass <= lastPass && passes < kMaxPassesPerUpdate; ++pass, ++passes) {
            const bool backward = s.wrapMode_ == WrapMode::PingPong && std::fmod(pass, 2.0) != 0.0;
            // At the turning points a backward pass shares its instant with the forward passes
            // around it; those fire the event there.
            if (backward && (e.timeSeconds <= kEpsilon || e.timeSeconds >= length - kEpsilon)) continue;
            const double at = pass * length + (backward ? length - e.timeSeconds : e.timeSeconds);
            if (inWindow(at)) push(at, e);
        }
    }
}

void Animation::advance(double seconds) {
    buildStates();
    if (!(seconds > 0.0)) seconds = 0.0;
    std::vector<Pending> pending = std::move(pending_);
    pending.clear();
    std::vector<double>& order = order_;  // frame seconds at which each pending event falls
    order.clear();
    for (auto& sp : states_) {
        AnimationState& s = *sp;
        if (!s.playing_) continue;
        const double from = s.timeSeconds_;
        const double to = from + seconds * s.speed_;
        const std::size_t before = pending.size();
        collect(s, from, to, pending);
        for (std::size_t i = before; i < pending.size(); ++i)
            order.push_back(s.speed_ > 0.0f ? (pending[i].at - from) / s.speed_ : 0.0);
        s.timeSeconds_ = to;
        s.firstStep_ = false;
        if (s.wrapMode_ == WrapMode::Once && to + kEpsilon >= s.length()) {
            s.playing_ = false;  // the natural end keeps playCount_: this pass's events still fire
            s.timeSeconds_ = 0.0;
            s.endedThisFrame_ = true;
        }
    }
    if (pending.size() > 1) {
        std::vector<std::size_t> index(pending.size());
        for (std::size_t i = 0; i < index.size(); ++i) index[i] = i;
        std::stable_sort(index.begin(), index.end(), [&](std::size_t a, std::size_t b) { return order[a] < order[b]; });
        std::vector<Pending> sorted;
        sorted.reserve(pending.size());
        for (std::size_t i : index) sorted.push_back(std::move(pending[i]));
        pending = std::move(sorted);
    }
    for (const Pending& p : pending) dispatch(p);
    pending_ = std::move(pending);
}

void Animation::dispatch(const Pending& p) {
    if (p.state->playCount_ != p.playCount) return;  // stopped or restarted by an earlier receiver
    for (AnimationEventReceiver* receiver : object().getComponents<AnimationEventReceiver>()) {
        const auto* component = dynamic_cast<const Component*>(receiver);
        if (component && component->isActiveAndEnabled()) receiver->onAnimationEvent(p.event.function, p.event.arg);
    }
}

void Animation::samplePose() {
    buildStates();
    pose_.begin(object());
    // Usually one state plays; it is written straight onto the transforms. Several playing at
    // once (states set playing by hand) are mixed with equal weights.
    int playing = 0;
    const AnimationState* only = nullptr;
    for (const auto& s : states_)
        if (s->playing_) {
            ++playing;
            only = s.get();
        }
    if (playing == 1) {
        pose_.set(only->clip_, only->clipTime());
    } else if (playing > 1) {
        for (const auto& s : states_)
            if (s->playing_) pose_.add(s->clip_, s->clipTime(), 1.0f);
        pose_.apply();
    }
    // A clip that ended by itself since the last sample holds its end pose (a death clip stays
    // down), unless another clip has taken over meanwhile.
    for (const auto& s : states_) {
        if (s->endedThisFrame_ && playing == 0) pose_.set(s->clip_, s->length());
        s->endedThisFrame_ = false;
    }
}

void Animation::onEnabled() {
    buildStates();
    AnimationSystem::of(world()).add(*this);
    if (playAutomatically && clip) play(stateNameOf(*clip));
}

void Animation::onDisabled() {
    if (auto* system = world().findService<AnimationSystem>()) system->remove(*this);
}

void Animation::onUpdate() { advance(time().deltaTime); }

}  // namespace engine
