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
        if (e && e->isActiveAndEnabled() && e->ignoreLayout()) continue;
        out.push_back(rt);
    }
}

namespace {

const LayoutElement* elementOf(RectTransform& child) {
    const LayoutElement* e = child.parts().element;
    return e && e->isActiveAndEnabled() ? e : nullptr;
}

LayoutGroup* groupOf(RectTransform& child) {
    LayoutGroup* g = child.parts().layout;
    return g && g->isActiveAndEnabled() ? g : nullptr;
}

float ownWish(RectTransform& child, int axis, bool minimum) {
    if (LayoutGroup* g = groupOf(child)) {
        std::vector<RectTransform*> kids;
        LayoutGroup::collectChildren(child, kids);
        const Vector2 size = child.size();
        return minimum ? g->minSize(axis, size, kids) : g->preferredSize(axis, size, kids);
    }
    if (minimum) return 0.0f;
    if (Graphic* gr = child.parts().graphic; gr && gr->isActiveAndEnabled()) return gr->preferredSize()[axis];
    return 0.0f;
}

}  // namespace

float LayoutGroup::childMin(RectTransform& child, int axis) {
    if (const LayoutElement* e = elementOf(child); e && e->minSize(axis) >= 0.0f) return e->minSize(axis);
    return ownWish(child, axis, true);
}

float LayoutGroup::childPreferred(RectTransform& child, int axis) {
    float pref = -1.0f;
    if (const LayoutElement* e = elementOf(child); e && e->preferredSize(axis) >= 0.0f) pref = e->preferredSize(axis);
    if (pref < 0.0f) pref = ownWish(child, axis, false);
    return std::max(pref, childMin(child, axis));
}

float LayoutGroup::childFlexible(RectTransform& child, int axis) {
    if (const LayoutElement* e = elementOf(child); e && e->flexibleSize(axis) >= 0.0f) return e->flexibleSize(axis);
    return 0.0f;
}

void LayoutGroup::place(RectTransform& child, Vector2 topLeft, Vector2 size) {
    const Vector2 pivot = child.pivot();
    const Vector2 anchored(topLeft.x + pivot.x * size.x, -topLeft.y - (1.0f - pivot.y) * size.y);
    child.setDriven(Vector2(0.0f, 1.0f), Vector2(0.0f, 1.0f), anchored, size);
}

}  // namespace engine
