/*
 * Turns a state's running play time into a position inside its clip and keeps the state's own
 * event list in time order.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

namespace engine {

// clip_ is declared before wrapMode_ and events_, so both read the stored pointer, which must not
// be null.
AnimationState::AnimationState(std::string name, std::shared_ptr<const AnimationClipData> clip)
    : name_(std::move(name)), clip_(std::move(clip)), wrapMode_(clip_->wrapMode()), events_(clip_->events()) {}

double AnimationState::clipTime() const {
    const double length = this->length();
    if (length <= 0.0) return 0.0;
    switch (wrapMode_) {
        case WrapMode::Loop: return std::fmod(timeSeconds_, length);
        case WrapMode::PingPong: {
            // With length 2, time 5 folds to 1, while time 7 folds to 3 and mirrors to 4 - 3 = 1.
            const double t = std::fmod(timeSeconds_, 2.0 * length);
            return t <= length ? t : 2.0 * length - t;
        }
        case WrapMode::Once:
        case WrapMode::ClampForever: return std::min(timeSeconds_, length);
    }
    return 0.0;
}

void AnimationState::addEvent(AnimationEvent event) {
    event.timeSeconds = std::clamp(event.timeSeconds, 0.0f, length());
    // Inserting after equal times keeps events of one instant in the order they were added.
    auto at = std::upper_bound(events_.begin(), events_.end(), event.timeSeconds,
                               [](float t, const AnimationEvent& e) { return t < e.timeSeconds; });
    events_.insert(at, std::move(event));
}

}  // namespace engine
