/*
 * Gives layout groups their shared steps: picking the children to lay out, working out each one's
 * wishes, down through nested groups, and placing it.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutGroup::collectChildren(const RectTransform& parent, std::vector<RectTransform*>& out) {
    for (const auto& child : parent.object().children()) {
        if (!child->activeSelf()) continue;
        RectTransform* rt = RectTransform::of(*child);
        if (!rt) continue;
        const LayoutElement* e = rt->parts().element;
        // A disabled element has no say, so its child is laid out even with ignoreLayout set.
        if (e && e->isActiveAndEnabled() && e->ignoreLayout()) continue;
        out.push_back(rt);
    }
}

namespace {

const LayoutElement* elementOf(RectTransform& child) {
    const LayoutElement* e = child.parts().element;
    return e && e->isActiveAndEnabled() ? e : nullptr;
}

}  // namespace

LayoutGroup::Wish LayoutGroup::childWish(RectTransform& child, int axis) {
    Wish w;
    const LayoutElement* e = elementOf(child);
    const bool setMin = e && e->minSize(axis) >= 0.0f;
    const bool setPreferred = e && e->preferredSize(axis) >= 0.0f;
    // Measuring a nested group walks its children, so it is skipped when the element sets both
    // sizes.
    if (!setMin || !setPreferred) {
        if (LayoutGroup* g = child.parts().layout; g && g->isActiveAndEnabled()) {
            std::vector<RectTransform*> kids;
            collectChildren(child, kids);
            const Wish m = g->measure(axis, child.size(), kids);
            w.min = m.min;
            w.preferred = m.preferred;
        } else if (Graphic* gr = child.parts().graphic; gr && gr->isActiveAndEnabled()) {
            w.preferred = gr->preferredSize()[axis];
        }
    }
    if (setMin) w.min = e->minSize(axis);
    if (setPreferred) w.preferred = e->preferredSize(axis);
    // A minimum of 50 with a preferred size of 30 gives 50 for both; LinearLayoutGroup's clamp
    // relies on this order.
    w.preferred = std::max(w.preferred, w.min);
    if (e && e->flexibleSize(axis) >= 0.0f) w.flexible = e->flexibleSize(axis);
    return w;
}

void LayoutGroup::place(RectTransform& child, Vector2 topLeft, Vector2 size) {
    const Vector2 pivot = child.pivot();
    // The anchor is the top-left corner with y up, so y turns negative: topLeft (10, 20), size
    // (100, 40) and a centred pivot give (60, -40).
    const Vector2 anchored(topLeft.x + pivot.x * size.x, -topLeft.y - (1.0f - pivot.y) * size.y);
    child.setDriven(Vector2(0.0f, 1.0f), Vector2(0.0f, 1.0f), anchored, size);
}

}  // namespace engine
