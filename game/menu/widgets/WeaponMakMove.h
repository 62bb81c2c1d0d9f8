#pragma once
// WeaponMakMove: a shine that sweeps across its parent again and again while it is shown: from
// just off the parent's left edge to just off its right edge (half the parent's width plus half
// its own from the centre) in 1 s, linear, then invisible for 1 s, and again. Sizes are the two
// rectangles' size deltas, read once at the first showing.

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

class WeaponMakMove final : public engine::Component {
    ENGINE_COMPONENT(WeaponMakMove)
public:
    template <class F>
    static void describe(F&) {}

    // Takes the rectangles and the group, once.
    void MStart();
    // One sweep and its pause, then the next.
    void ShinMove();

    engine::Handle<engine::RectTransform> maskparent;
    engine::Handle<engine::RectTransform> mask;
    float Movex = 0.0f;  // half the sweep
    engine::Handle<engine::CanvasGroup> group;  // the shine's own group (its alpha shows it)
    engine::Tween move;
    static constexpr float kSweepSeconds = 1.0f, kPauseSeconds = 1.0f;

protected:
    void onEnabled() override;
    void onDisabled() override { move.kill(); }

private:
    bool started_ = false;
};
