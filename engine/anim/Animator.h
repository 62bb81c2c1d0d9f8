#pragma once
// Animator: plays an AnimatorController's state machine on its object. Game code drives it with
// parameters (triggers, bools, floats, ints) and reads back the current state's name and
// normalized time, for instance to wait until a reload clip has played to 90 %.
//
// Timing: the animator advances in its own onUpdate by world.time().deltaTime x `speed`, so it
// follows scaled time (a time scale of 0 freezes every state and blend) and runs in component
// order: a trigger set by a component updated after the animator in the same frame is seen in the
// next frame. Each state's time runs at the state's speed on top of that. Within one update the
// animator may pass several transitions (a long frame is cut at each exit time), so state timings
// do not depend on the frame rate.
//
// Transitions: the Any State ones are tried first, then those of the current state, each in the
// controller's order; of those that can fire in this update the earliest wins. A transition
// consumes the triggers its conditions test when it starts; a trigger no transition uses stays set
// until one does or resetTrigger() clears it. While a blend runs, only Any State transitions
// without an exit time may interrupt it (the blend's destination becomes the new source).
//
// Motion: the clips of the current state (and, during a blend, of the destination, weighted by
// how far the blend has run) are put on the object's tree once a frame by the animation system,
// after every onUpdate (see AnimationSystem). A state's clip comes from the controller; a state
// without one moves nothing.
//
// Disabling: unless `keepStateOnDisable` is set, an animator enabled again starts over in the
// default state at time 0; its parameter values are kept, so a trigger set just before showing the
// object still applies.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimationPose.h"
#include "engine/anim/AnimatorController.h"
#include "engine/scene/Component.h"

namespace engine {

// A snapshot of one playing state.
struct AnimatorStateInfo {
    std::string name;             // empty when there is no such state
    int nameHash = 0;
    float normalizedTime = 0.0f;  // keeps counting past 1: the integer part is the loops done
    float lengthSeconds = 0.0f;   // the clip's length at speed 1
    float speed = 1.0f;           // the state's own speed
    bool loop = false;
    bool isName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

class Animator final : public Component {
    ENGINE_COMPONENT(Animator)
public:
    template <class F>
    static void describe(F& f) {
        f.field("controller", &Animator::controller);
        f.field("speed", &Animator::speed);
        f.field("keepStateOnDisable", &Animator::keepStateOnDisable);
    }

    // The id of a parameter or state name, for callers that keep ids rather than names.
    static int stringToHash(std::string_view name);

    std::shared_ptr<const AnimatorController> controller;  // changing it restarts in its default state
    float speed = 1.0f;                                     // multiplies every state's time; 0 holds
    bool keepStateOnDisable = false;

    // Parameters, by name or by stringToHash(name). An unknown name, or one of another type, is
    // logged once per animator and ignored (getters return false / 0).
    void setTrigger(std::string_view name);
    void setTrigger(int nameHash);
    void resetTrigger(std::string_view name);
    void resetTrigger(int nameHash);
    bool getTrigger(std::string_view name) const;  // still set, not yet consumed
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;

    // Jumps to a state at once (ending any blend), at `normalizedTime` of it. Unknown: logged.
    void play(std::string_view stateName, float normalizedTime = 0.0f);
    void play(int stateNameHash, float normalizedTime = 0.0f);

    // The state playing, or the blend's source while a blend runs.
    AnimatorStateInfo currentStateInfo() const;
    // The blend's destination; an empty info when no blend runs.
    AnimatorStateInfo nextStateInfo() const;
    bool isInTransition() const;
    // Clips sounding now: one for a state with a clip, two during a blend between two of them.
    int playingClipCount() const;

    // Ends the playback mode in which an editor replays recorded frames. A running game has no
    // such mode, so this does nothing; the gun's reload routine calls it before its trigger.
    void stopPlayback() {}

    // Advances the machine by `seconds` of animator time (already multiplied by `speed`).
    // onUpdate calls it each frame; tests and tools may call it directly.
    void advance(double seconds);
    // Puts the playing clips' transform curves on the object's tree. The animation system calls it
    // once a frame after the updates; tests and tools may call it directly.
    void samplePose();

protected:
    void onEnabled() override;
    void onDisabled() override;
    void onUpdate() override;

private:
    struct Playback {
        int state = -1;
        double seconds = 0.0;  // state time: animator seconds x the state's speed
    };
    struct ParameterValue {
        float f = 0.0f;
        int i = 0;
        bool b = false;  // triggers and bools
    };
    struct Choice {
        int transition = -1;
        double delaySeconds = 0.0;  // animator seconds from now until it fires
    };
    enum class Access { Trigger, Bool, Float, Int };

    // Builds the run-time state when the controller was set or replaced; false when there is none.
    bool ready() const;
    ParameterValue* parameter(std::string_view name, int nameHash, Access access) const;
    void warnOnce(const std::string& what) const;
    AnimatorStateInfo infoOf(const Playback& p) const;
    double normalized(const Playback& p) const;
    void step(Playback& p, double seconds) const;
    bool conditionsHold(const AnimatorTransition& t) const;
    Choice choose(double window) const;
    int chooseInterruption() const;
    void start(int transition, Playback from);
    void jumpTo(int state, float normalizedTime);
    // Adds the state's clip to this frame's pose with `weight`; without a blend it is written at once.
    void addToPose(const Playback& p, float weight);

    mutable std::shared_ptr<const AnimatorController> builtFor_;  // kept so a new one never shares its address
    mutable std::vector<ParameterValue> values_;
    mutable Playback current_;
    mutable Playback next_;
    mutable bool blending_ = false;
    mutable double blendElapsed_ = 0.0;
    mutable double blendDuration_ = 0.0;
    mutable std::unordered_set<std::string> warned_;
    bool enabledBefore_ = false;
    AnimationPose pose_;
};

}  // namespace engine
