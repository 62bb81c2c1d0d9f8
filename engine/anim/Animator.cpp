/*
 * Runs a controller's state machine and turns its playbacks into a pose. Each update hands its
 * time to advance(), which cuts it at every transition: choose() finds the next one from a settled
 * state, chooseInterruption() one that breaks into a running blend, and start() carries either
 * out. Later in the frame samplePose() reads the resulting source, destination and blend progress.
 * The private helpers index the controller's states and parameters directly, so they count on
 * ready() having matched the run-time data to the controller first.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// Normalized-time slack: a state that lands within this of an exit time has reached it, so frame
// times that don't add up exactly (72 x 1/60 s against 1.2 s) don't cost a frame.
constexpr double kEpsilon = 1e-6;
// The same for blend lengths, which are floats in the data (0.1f is a little over 0.1).
constexpr double kBlendSlackSeconds = 1e-6;
// Switches one update may make before the rest of its time is spent in the state it reached.
constexpr int kMaxSwitchesPerUpdate = 16;

}  // namespace

// The unsigned arithmetic wraps at 32 bits by design, and the final cast can give a negative id.
// Reading the bytes as unsigned char gives names beyond ASCII the same id whether or not plain
// char is signed.
int Animator::stringToHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

// Builds lazily, so parameters can be set and states played before the first update. Losing the
// controller also drops builtFor_, so assigning the same controller again starts afresh with
// default parameter values.
bool Animator::ready() const {
    if (!controller) {
        builtFor_.reset();
        return false;
    }
    if (controller == builtFor_) return true;
    builtFor_ = controller;
    values_.clear();
    // values_ runs parallel to the controller's parameter list: one index serves both here, in
    // parameter() and in conditionsHold().
    for (const auto& p : controller->parameters()) values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    current_ = {controller->defaultState(), 0.0};
    next_ = {};
    blending_ = false;
    return true;
}

// The whole message is the key, so each distinct text is logged once in this animator's life, even
// across a change of controller.
void Animator::warnOnce(const std::string& what) const {
    if (!warned_.insert(what).second) return;
    log::warning(log::concat("Animator on \"", object().name(), "\": ", what));
}

// An empty name selects the lookup by hash. The result points into values_, which ready() refills
// when the controller changes, so callers use it at once and don't keep it.
Animator::ParameterValue* Animator::parameter(std::string_view name, int nameHash, Access access) const {
    const std::string label = name.empty() ? log::concat("#", nameHash) : std::string(name);
    if (!ready()) {
        warnOnce("no controller; parameter \"" + label + "\" ignored");
        return nullptr;
    }
    const int index = name.empty() ? controller->findParameter(nameHash) : controller->findParameter(name);
    if (index < 0) {
        warnOnce("no parameter \"" + label + "\" in controller \"" + controller->name() + "\"");
        return nullptr;
    }
    // Indexed by Access, so the entries must stay in that enum's order.
    static constexpr AnimatorParameterType kTypeOf[] = {AnimatorParameterType::Trigger, AnimatorParameterType::Bool,
                                                        AnimatorParameterType::Float, AnimatorParameterType::Int};
    if (controller->parameters()[index].type != kTypeOf[static_cast<int>(access)]) {
        warnOnce("parameter \"" + label + "\" is used as another type than it has");
        return nullptr;
    }
    return &values_[index];
}

void Animator::setTrigger(std::string_view name) {
    if (auto* v = parameter(name, 0, Access::Trigger)) v->b = true;
}
// The empty name sends parameter() down its hash lookup.
void Animator::setTrigger(int nameHash) {
    if (auto* v = parameter({}, nameHash, Access::Trigger)) v->b = true;
}
void Animator::resetTrigger(std::string_view name) {
    if (auto* v = parameter(name, 0, Access::Trigger)) v->b = false;
}
void Animator::resetTrigger(int nameHash) {
    if (auto* v = parameter({}, nameHash, Access::Trigger)) v->b = false;
}
bool Animator::getTrigger(std::string_view name) const {
    const auto* v = parameter(name, 0, Access::Trigger);
    return v && v->b;
}
void Animator::setBool(std::string_view name, bool value) {
    if (auto* v = parameter(name, 0, Access::Bool)) v->b = value;
}
bool Animator::getBool(std::string_view name) const {
    const auto* v = parameter(name, 0, Access::Bool);
    return v && v->b;
}
void Animator::setFloat(std::string_view name, float value) {
    if (auto* v = parameter(name, 0, Access::Float)) v->f = value;
}
float Animator::getFloat(std::string_view name) const {
    const auto* v = parameter(name, 0, Access::Float);
    return v ? v->f : 0.0f;
}
void Animator::setInteger(std::string_view name, int value) {
    if (auto* v = parameter(name, 0, Access::Int)) v->i = value;
}
int Animator::getInteger(std::string_view name) const {
    const auto* v = parameter(name, 0, Access::Int);
    return v ? v->i : 0;
}

void Animator::play(std::string_view stateName, float normalizedTime) {
    if (!ready()) {
        warnOnce("no controller; play(\"" + std::string(stateName) + "\") ignored");
        return;
    }
    const int state = controller->findState(stateName);
    if (state < 0) {
        warnOnce("no state \"" + std::string(stateName) + "\" in controller \"" + controller->name() + "\"");
        return;
    }
    jumpTo(state, normalizedTime);
}

void Animator::play(int stateNameHash, float normalizedTime) {
    if (!ready()) {
        warnOnce(log::concat("no controller; play(#", stateNameHash, ") ignored"));
        return;
    }
    const auto& states = controller->states();
    // The first state with a matching hash wins.
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].nameHash == stateNameHash) return jumpTo(static_cast<int>(i), normalizedTime);
    warnOnce(log::concat("no state #", stateNameHash, " in controller \"", controller->name(), "\""));
}

// Leaves parameters alone, so triggers that are set survive a jump. A normalized time of 0.5 in a
// 1.2 s state starts it at 0.6 s.
void Animator::jumpTo(int state, float normalizedTime) {
    current_ = {state, static_cast<double>(normalizedTime) * controller->states()[state].lengthSeconds};
    next_ = {};
    blending_ = false;
}

AnimatorStateInfo Animator::infoOf(const Playback& p) const {
    AnimatorStateInfo info;
    // p refers to current_ or next_, which ready() may just have reset for a new controller, so
    // its state is tested after that call.
    if (!ready() || p.state < 0) return info;
    const auto& s = controller->states()[p.state];
    info.name = s.name;
    info.nameHash = s.nameHash;
    info.normalizedTime = static_cast<float>(normalized(p));
    info.lengthSeconds = s.lengthSeconds;
    info.speed = s.speed;
    info.loop = s.loop;
    return info;
}

AnimatorStateInfo Animator::currentStateInfo() const { return infoOf(current_); }

AnimatorStateInfo Animator::nextStateInfo() const { return blending_ ? infoOf(next_) : AnimatorStateInfo{}; }

bool Animator::isInTransition() const { return ready() && blending_; }

int Animator::playingClipCount() const {
    if (!ready()) return 0;
    const auto& states = controller->states();
    int count = states[current_.state].clip.empty() ? 0 : 1;
    if (blending_ && !states[next_.state].clip.empty()) ++count;
    return count;
}

// Needs a state length other than zero. The result is not wrapped: 3 s into a 1.2 s state gives
// 2.5.
double Animator::normalized(const Playback& p) const {
    return p.seconds / controller->states()[p.state].lengthSeconds;
}

void Animator::step(Playback& p, double seconds) const {
    p.seconds += seconds * controller->states()[p.state].speed;
}

// Every condition must hold, and a transition without conditions passes. Nothing is consumed here;
// start() clears the triggers once a transition is really taken.
bool Animator::conditionsHold(const AnimatorTransition& t) const {
    const auto& params = controller->parameters();
    for (const auto& c : t.conditions) {
        const ParameterValue& v = values_[c.parameter];
        const bool isInt = params[c.parameter].type == AnimatorParameterType::Int;
        // Equality on ints uses the rounded threshold, so 2.6 matches 3, while Greater and Less
        // compare with the threshold as it stands.
        const int intThreshold = static_cast<int>(std::lround(c.threshold));
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: holds = v.b; break;
            case AnimatorConditionMode::IfNot: holds = !v.b; break;
            case AnimatorConditionMode::Greater: holds = isInt ? v.i > c.threshold : v.f > c.threshold; break;
            case AnimatorConditionMode::Less: holds = isInt ? v.i < c.threshold : v.f < c.threshold; break;
            case AnimatorConditionMode::Equals: holds = v.i == intThreshold; break;
            case AnimatorConditionMode::NotEqual: holds = v.i != intThreshold; break;
        }
        if (!holds) return false;
    }
    return true;
}

// The earliest transition that fires within the next `window` animator seconds of the current
// state (no blend running), and how far into the window it fires.
Animator::Choice Animator::choose(double window) const {
    const auto& s = controller->states()[current_.state];
    const double rate = s.speed / s.lengthSeconds;  // normalized time per animator second
    const double now = normalized(current_);
    const double end = now + window * rate;

    // Animator seconds until the exit time `e` is reached, or a negative value when it isn't in
    // this window. A looping state reaches an exit time below 1 once per loop; a state that does
    // not loop stays past its exit time once it got there.
    auto exitDelay = [&](double e) -> double {
        // For a loop with exit time 0.9, a state at 0.5 aims for 0.9 and one at 2.95 aims for 3.9.
        // Standing exactly on 0.9 counts as passed, so the target moves on to 1.9 and the same
        // exit isn't taken twice.
        double target = e;
        if (!s.loop) {
            if (now + kEpsilon >= e) return 0.0;
        } else {
            if (e < 1.0) target = e + std::max(0.0, std::floor(now + kEpsilon - e) + 1.0);
            else if (e <= now + kEpsilon) return -1.0;
        }
        // A state with speed 0 never reaches an exit time that still lies ahead.
        if (rate <= 0.0 || end + kEpsilon < target) return -1.0;
        // From 0.5 to 0.9 in a 2 s state at speed 1, the rate is 0.5, so the delay is 0.8 s.
        return std::max(0.0, (target - now) / rate);
    };

    Choice best;
    auto consider = [&](int index) {
        const AnimatorTransition& t = controller->transitions()[index];
        if (t.from == AnimatorTransition::kAnyState && t.to == current_.state && !t.canTransitionToSelf) return;
        if (!conditionsHold(t)) return;
        double delay = 0.0;
        if (t.hasExitTime) {
            delay = exitDelay(t.exitTime);
            if (delay < 0.0) return;
        }
        // The strict comparison lets the transition considered first win a tie, which is what
        // gives Any State transitions and the controller's order their priority.
        if (best.transition < 0 || delay < best.delaySeconds) best = {index, delay};
    };
    const auto& transitions = controller->transitions();
    for (std::size_t i = 0; i < transitions.size(); ++i)
        if (transitions[i].from == AnimatorTransition::kAnyState) consider(static_cast<int>(i));
    for (std::size_t i = 0; i < transitions.size(); ++i)
        if (transitions[i].from == current_.state) consider(static_cast<int>(i));
    return best;
}

// None of these has an exit time, so all would fire at once and the first in the controller's
// order is taken.
int Animator::chooseInterruption() const {
    const auto& transitions = controller->transitions();
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const AnimatorTransition& t = transitions[i];
        if (t.from != AnimatorTransition::kAnyState || t.hasExitTime) continue;
        // Compared with the destination, not the source, because the destination is the state that
        // an interruption leaves.
        if (t.to == next_.state && !t.canTransitionToSelf) continue;
        if (conditionsHold(t)) return static_cast<int>(i);
    }
    return -1;
}

// The source is taken by value because callers pass current_ or next_, and both are overwritten
// here.
void Animator::start(int index, Playback from) {
    const AnimatorTransition& t = controller->transitions()[index];
    const auto& params = controller->parameters();
    for (const auto& c : t.conditions)
        if (params[c.parameter].type == AnimatorParameterType::Trigger) values_[c.parameter].b = false;
    // The offset is a fraction of the destination's length: 0.25 of a 2 s state starts it at 0.5
    // s.
    const Playback destination{t.to, static_cast<double>(t.offset) * controller->states()[t.to].lengthSeconds};
    // Without a duration this is a cut: the source is dropped and no blend runs.
    if (t.durationSeconds <= 0.0f) {
        current_ = destination;
        next_ = {};
        blending_ = false;
        return;
    }
    current_ = from;
    next_ = destination;
    blending_ = true;
    blendElapsed_ = 0.0;
    blendDuration_ = t.durationSeconds;
}

// Spends the time piece by piece. With 0.5 s to go, a transition due after 0.2 s and a blend of
// 0.1 s, the source plays 0.2 s, both states play 0.1 s, and the destination gets the last 0.2 s
// if nothing else fires.
void Animator::advance(double seconds) {
    // No time, no change: a paused game (time scale 0) or a held animator keeps its state and
    // leaves triggers set until time runs again.
    if (!ready() || !(seconds > 0.0)) return;
    double remaining = seconds;
    // A transition that fires the instant another one started waits until time has passed, so
    // a condition that stays true (an Any State transition on a bool) restarts its state at most
    // once per update instead of spinning.
    bool justSwitched = false;
    for (int switches = 0; switches < kMaxSwitchesPerUpdate; ++switches) {
        if (!blending_) {
            const Choice c = choose(remaining);
            if (c.transition < 0 || (justSwitched && c.delaySeconds <= 0.0)) {
                step(current_, remaining);
                return;
            }
            // The exit time slack can put the delay slightly past the time left; the cap keeps
            // remaining from going negative.
            const double delay = std::min(c.delaySeconds, remaining);
            step(current_, delay);
            remaining -= delay;
            if (delay > 0.0) justSwitched = false;
            start(c.transition, current_);
            justSwitched = true;
            continue;
        }
        if (!justSwitched) {
            if (const int t = chooseInterruption(); t >= 0) {
                start(t, next_);
                justSwitched = true;
                continue;
            }
        }
        // Stops at the end of the blend, so time left over goes to the destination alone on the
        // next pass.
        const double slice = std::min(remaining, blendDuration_ - blendElapsed_);
        step(current_, slice);
        step(next_, slice);
        blendElapsed_ += slice;
        remaining -= slice;
        if (slice > 0.0) justSwitched = false;
        // An unfinished blend has used up all the remaining time. The slack lets six steps of 1/60
        // s complete a blend of 0.1f, which is slightly longer than 0.1 s.
        if (blendElapsed_ + kBlendSlackSeconds < blendDuration_) return;
        // The destination keeps the time it played during the blend, so its motion runs on without
        // a jump.
        current_ = next_;
        next_ = {};
        blending_ = false;
    }
    warnOnce(log::concat("more than ", kMaxSwitchesPerUpdate, " state switches in one update; check for a loop of transitions"));
    // The time left is still played, so the state clocks don't fall behind when the switch limit
    // is hit.
    step(current_, remaining);
    if (blending_) step(next_, remaining);
}

void Animator::addToPose(const Playback& p, float weight) {
    const AnimatorStateData& s = controller->states()[p.state];
    // During a blend, a state without clip data adds no weight, so the pose fills its share from
    // the rest values.
    if (!s.clipData) return;
    // The state's normalized time places the clip, so a controller whose state length differs from
    // its clip's still runs the whole clip once per pass.
    const double n = std::max(0.0, normalized(p));
    // A loop at 2.25 samples at 0.25, while a state that doesn't loop holds its end from 1.0 on.
    const double fraction = s.loop ? n - std::floor(n) : std::min(n, 1.0);
    const double clipTime = fraction * s.clipData->lengthSeconds();
    // set() writes to the transforms directly, whereas add() only gathers sums that samplePose()
    // must finish with apply().
    if (blending_) pose_.add(s.clipData, clipTime, weight);
    else pose_.set(s.clipData, clipTime);
}

void Animator::samplePose() {
    if (!ready()) return;
    pose_.begin(object());
    if (!blending_) {
        addToPose(current_, 1.0f);
        return;
    }
    // A blend 0.03 s into 0.1 s gives the destination 0.3 and the source 0.7, so the weights add
    // up to 1.
    const double blend = blendDuration_ > 0.0 ? std::clamp(blendElapsed_ / blendDuration_, 0.0, 1.0) : 1.0;
    addToPose(current_, static_cast<float>(1.0 - blend));
    addToPose(next_, static_cast<float>(blend));
    pose_.apply();
}

void Animator::onEnabled() {
    // The first enabling is left out, so a state chosen with play() beforehand is not thrown away.
    if (enabledBefore_ && !keepStateOnDisable && ready()) jumpTo(controller->defaultState(), 0.0f);
    enabledBefore_ = true;
    AnimationSystem::of(world()).add(*this);
}

void Animator::onDisabled() {
    // Looks the system up without creating one, since leaving needs no new service.
    if (auto* system = world().findService<AnimationSystem>()) system->remove(*this);
}

void Animator::onUpdate() { advance(time().deltaTime * speed); }

}  // namespace engine
