#pragma once
// AnimationState: one named clip of an Animation with its own speed, wrap mode, time and events.
// The events start as a copy of the clip's, so events added here at run time belong to this object
// alone: other objects playing the same clip asset never see them. Made by Animation::addClip;
// the pointer stays valid as long as its Animation.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClipData.h"

namespace engine {

class AnimationState {
public:
    AnimationState(std::string name, std::shared_ptr<const AnimationClipData> clip);

    const std::string& name() const { return name_; }
    const std::shared_ptr<const AnimationClipData>& clip() const { return clip_; }
    float length() const { return clip_->lengthSeconds(); }  // seconds at speed 1
    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed < 0.0f ? 0.0f : speed; }
    WrapMode wrapMode() const { return wrapMode_; }
    void setWrapMode(WrapMode mode) { wrapMode_ = mode; }

    bool isPlaying() const { return playing_; }
    // Seconds played (x speed) since play(); keeps counting past the length for loops.
    double time() const { return timeSeconds_; }
    void setTime(double seconds) { timeSeconds_ = seconds < 0.0 ? 0.0 : seconds; }
    double normalizedTime() const { return length() > 0.0f ? timeSeconds_ / length() : 0.0; }
    // Where in the clip the time falls after wrapping, for sampling its curves.
    double clipTime() const;

    const std::vector<AnimationEvent>& events() const { return events_; }
    // Fires from now on whenever this state's time passes `event.timeSeconds` (clamped into the clip).
    void addEvent(AnimationEvent event);

private:
    friend class Animation;

    std::string name_;
    std::shared_ptr<const AnimationClipData> clip_;
    float speed_ = 1.0f;
    WrapMode wrapMode_;
    std::vector<AnimationEvent> events_;
    bool playing_ = false;
    bool firstStep_ = false;   // the next step also fires events at its very start (time 0)
    unsigned playCount_ = 0;   // raised by play() and stop(), so events of an old pass are dropped
    bool endedThisFrame_ = false;  // a clip played once reached its end: its last pose is still due
    double timeSeconds_ = 0.0;
};

}  // namespace engine
