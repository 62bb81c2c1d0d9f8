#pragma once
// AnimationEventReceiver: implemented by components that answer animation events. When a clip
// played by the Animation on their object passes an event, every active and enabled component of
// that object implementing this interface is called with the event's function name and argument;
// a receiver ignores the names it doesn't know.
//
//   class NpcBasic : public engine::Component, public engine::AnimationEventReceiver {
//       void onAnimationEvent(const std::string& function, const engine::AnimationEventArg& arg) override {
//           if (function == "ShouLeiMove") ShouLeiMove(arg.floatValue);
//       }
//   };

#include <string>

#include "engine/anim/AnimationClipData.h"

namespace engine {

class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    // Called on the main thread from the Animation's update, after the frame's clip times moved.
    virtual void onAnimationEvent(const std::string& function, const AnimationEventArg& arg) = 0;
};

}  // namespace engine
