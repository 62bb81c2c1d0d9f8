#pragma once
// Animation: a list of named clips played one at a time (the enemies' walk, hit and death clips).
// Clips come from the described `clips` (and `clip`, the default) or are added at run time with
// addClip(); each becomes an AnimationState with its own speed and events.
//
// Timing: states advance in this component's onUpdate by world.time().deltaTime x the state's
// speed (scaled time: a time scale of 0 freezes them). Events are dispatched after the times have
// moved, to the object's active and enabled AnimationEventReceiver components, in time order:
//   - each event fires once per pass over it: once for a clip played once, once per loop (and per
//     direction for ping-pong) for looping clips, however long the frame; a long frame that spans
//     several loops fires it once for each of them, so counts don't depend on the frame rate;
//   - an event at time 0 fires on the first update after play(); one at the clip's end fires on
//     the update that reaches the end;
//   - a receiver that stops or restarts the state drops the events of the old pass still pending.
//
// Motion: the clips' transform curves are put on the object and its children once a frame by the
// animation system, after every onUpdate (see AnimationSystem), at each playing state's wrapped
// time. A clip played once leaves the object in its last pose when it ends; a stopped clip leaves
// the pose it had.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationPose.h"
#include "engine/anim/AnimationState.h"
#include "engine/scene/Component.h"

namespace engine {

class Animation final : public Component {
    ENGINE_COMPONENT(Animation)
public:
    template <class F>
    static void describe(F& f) {
        f.field("clip", &Animation::clip);
        f.field("clips", &Animation::clips);
        f.field("playAutomatically", &Animation::playAutomatically);
    }

    std::shared_ptr<const AnimationClipData> clip;                // the default clip, played by play()
    // States named after the assets' last path part: "Enemies/Walk" plays as "Walk".
    std::vector<std::shared_ptr<const AnimationClipData>> clips;
    bool playAutomatically = true;                                // play the default clip when enabled

    // Adds `clipData` as the state `name`, replacing a state of that name. A null clip is logged.
    AnimationState* addClip(std::shared_ptr<const AnimationClipData> clipData, std::string name);
    // The same, named after the last part of the clip's resource path ("Enemies/Die2" adds "Die2").
    AnimationState* addClip(std::shared_ptr<const AnimationClipData> clipData);
    AnimationState* state(std::string_view name);
    // Every state, in the order added (described clips first).
    const std::vector<std::unique_ptr<AnimationState>>& states();
    int clipCount() { return static_cast<int>(states().size()); }

    // Plays the state from its start and stops the others; a state already playing goes on where
    // it is. False (and a log line) when there is no such state.
    bool play(std::string_view name);
    bool play();  // the default clip
    void stop();  // every state, rewound
    void stop(std::string_view name);
    bool isPlaying() const;
    bool isPlaying(std::string_view name) const;

    // Advances the playing states by `seconds` of scaled time and fires the events passed.
    // onUpdate calls it each frame; tests and tools may call it directly.
    void advance(double seconds);
    // Puts the playing states' transform curves on the object's tree. The animation system calls
    // it once a frame after the updates; tests and tools may call it directly.
    void samplePose();

protected:
    void onEnabled() override;
    void onDisabled() override;
    void onUpdate() override;

private:
    struct Pending {
        double at;  // state time of the pass over the event
        AnimationState* state;
        unsigned playCount;
        AnimationEvent event;  // a copy: a receiver may add events to the state meanwhile
    };

    static std::string stateNameOf(const AnimationClipData& data);
    void buildStates() const;
    const AnimationState* find(std::string_view name) const;
    void collect(AnimationState& s, double from, double to, std::vector<Pending>& out) const;
    void dispatch(const Pending& p);

    mutable bool built_ = false;
    mutable std::vector<std::unique_ptr<AnimationState>> states_;
    std::vector<Pending> pending_;  // reused from frame to frame
    std::vector<double> order_;     // the same
    AnimationPose pose_;
};

}  // namespace engine
