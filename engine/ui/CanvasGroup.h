#pragma once
// CanvasGroup: fades, disables and hides from the pointer a whole UI subtree at once. The alpha
// multiplies into every graphic below it; interactable false makes every widget below it
// non-interactable; blocksRaycasts false lets the pointer pass through everything below it. A
// group with ignoreParentGroups starts afresh instead of combining with the groups above it.

#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

namespace engine {

class CanvasGroup final : public Component {
    ENGINE_COMPONENT(CanvasGroup)
public:
    template <class F>
    static void describe(F& f) {
        f.field("alpha", &CanvasGroup::alpha_);
        f.field("interactable", &CanvasGroup::interactable_);
        f.field("blocksRaycasts", &CanvasGroup::blocksRaycasts_);
        f.field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_);
    }

    float alpha() const { return alpha_; }
    void setAlpha(float a) { alpha_ = clamp01(a); }
    bool interactable() const { return interactable_; }
    void setInteractable(bool v) { interactable_ = v; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void setIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

    // Whether the groups on `object` and above it let widgets there be used (read now, not from
    // the last layout pass).
    static bool allowsInteraction(const Object& object);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
