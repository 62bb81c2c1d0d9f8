/*
 * Holds the enabled animation components in two lists, which they join and leave themselves, and
 * has each one write its pose once the frame's updates are done.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/scene/World.h"

namespace engine {

AnimationSystem& AnimationSystem::of(World& world) {
    if (auto* system = world.findService<AnimationSystem>()) return *system;
    return world.addService<AnimationSystem>();
}

// A component already listed is not added twice, so it is sampled once a frame.
void AnimationSystem::add(Animation& animation) {
    if (std::find(animations_.begin(), animations_.end(), &animation) == animations_.end())
        animations_.push_back(&animation);
}

void AnimationSystem::remove(Animation& animation) { std::erase(animations_, &animation); }

void AnimationSystem::add(Animator& animator) {
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) animators_.push_back(&animator);
}

void AnimationSystem::remove(Animator& animator) { std::erase(animators_, &animator); }

// Sampling runs no game code (no events, no callbacks), so the lists cannot change under the walk.
void AnimationSystem::afterUpdate(World&) {
    // Animators come second, so where both kinds write the same transform property, the Animator's
    // value stays.
    for (Animation* animation : animations_) animation->samplePose();
    for (Animator* animator : animators_) animator->samplePose();
}

}  // namespace engine
