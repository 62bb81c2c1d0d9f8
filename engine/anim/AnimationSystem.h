#pragma once
// AnimationSystem: the world service that puts the animation components' poses on their
// transforms once a frame. The components advance their clips in their own onUpdate; this service
// samples every enabled Animation and Animator afterwards (afterUpdate: after all onUpdate calls,
// routines and delayed calls), so a clip started by any update is already in this frame's pose,
// and onLateUpdate code (a camera following a bone, an effect at a muzzle) sees the pose.
//
// Made on first use by the first animation component enabled in a world; components register in
// onEnabled and leave in onDisabled. Sampling order is the order they were enabled in.

#include <vector>

#include "engine/scene/WorldService.h"

namespace engine {

class Animation;
class Animator;

class AnimationSystem final : public WorldService {
public:
    // The world's animation system, added to it if it has none yet.
    static AnimationSystem& of(World& world);

    void add(Animation& animation);
    void remove(Animation& animation);
    void add(Animator& animator);
    void remove(Animator& animator);

    void afterUpdate(World& world) override;

    int registeredCount() const { return static_cast<int>(animations_.size() + animators_.size()); }

private:
    std::vector<Animation*> animations_;  // enabled ones; each leaves before it is destroyed
    std::vector<Animator*> animators_;
};

}  // namespace engine
