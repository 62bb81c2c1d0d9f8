#include "engine/ui/LinearLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {
float LinearLayoutGroup::total(int axis, Vector2 size, const std::vector<RectTransform*>& children, bool minimum) const {
    const bool control = childControl(axis);
    float sum = 0.0f, biggest = 0.0f;
    for (RectTransform* c : children) {
        float s = c->sizeFor(size)[axis];
        if (control) {
            const Wish w = childWish(*c, axis);
            s = minimum ? w.min : w.preferred;
        }
        sum += s;
        biggest = std::max(biggest, s);
    }
    if (axis == mainAxis()) {
        if (!children.empty()) sum += spacing_ * static_cast<float>(children.size() - 1);
        return padding().along(axis) + sum;
    }
    return padding().along(axis) + biggest;
}

float LinearLayoutGroup::preferredSize(int axis, Vector2 size, const std::vector<RectTransform*>& children) const {
    return total(axis, size, children, false);
}

float LinearLayoutGroup::minSize(int axis, Vector2 size, const std::vector<RectTransform*>& children) const {
    return total(axis, size, children, true);
}

void LinearLayoutGroup::layoutChildren(Vector2 size, const std::vector<RectTransform*>& children) {
    const std::size_t n = children.size();
    if (n == 0) return;
    const int main = mainAxis();
    const int cross = 1 - main;
    const Vector2 align = anchorFractions(childAlignment());
    const Vector2 inner(size.x - padding().along(0), size.y - padding().along(1));

    std::vector<Vector2> pos(n), dim(n);

    // Across: each child on its own.
    const bool controlCross = childControl(cross);
    for (std::size_t i = 0; i < n; ++i) {
        RectTransform& c = *children[i];
        float s = c.sizeFor(size)[cross];
        if (controlCross) {
            const Wish w = childWish(c, cross);
            const bool flexible = childForceExpand(cross) || w.flexible > 0.0f;
            s = flexible ? std::max(inner[cross], w.min) : std::clamp(inner[cross], w.min, w.preferred);
        }
        dim[i][cross] = s;
        pos[i][cross] = padding().start(cross) + (inner[cross] - s) * align[cross];
    }

    // Along: share the row.
    const bool control = childControl(main);
    std::vector<Wish> wish(n);
    float sumMin = 0.0f, sumPref = 0.0f, sumFlex = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        RectTransform& c = *children[i];
        if (control) {
            wish[i] = childWish(c, main);
        } else {
            const float s = c.sizeFor(size)[main];
            wish[i] = {s, s, 0.0f};
        }
        if (childForceExpand(main)) wish[i].flexible = std::max(wish[i].flexible, 1.0f);
        sumMin += wish[i].min;
        sumPref += wish[i].preferred;
        sumFlex += wish[i].flexible;
    }
    const float gaps = spacing_ * static_cast<float>(n - 1);
    const float room = inner[main];
    const float t = sumPref > sumMin ? std::clamp((room - gaps - sumMin) / (sumPref - sumMin), 0.0f, 1.0f) : 1.0f;
    const float spare = room - gaps - sumPref;
    const float perFlex = spare > 0.0f && sumFlex > 0.0f ? spare / sumFlex : 0.0f;
    float cursor = padding().start(main);
    if (perFlex == 0.0f && spare > 0.0f) cursor += spare * align[main];
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = reverseArrangement_ ? n - 1 - k : k;
        const float slot = wish[i].min + (wish[i].preferred - wish[i].min) * t + wish[i].flexible * perFlex;
        if (control) {
            dim[i][main] = slot;
            pos[i][main] = cursor;
        } else {
            dim[i][main] = wish[i].preferred;
            pos[i][main] = cursor + (slot - wish[i].preferred) * align[main];
        }
        cursor += slot + spacing_;
    }

    for (std::size_t i = 0; i < n; ++i) place(*children[i], pos[i], dim[i]);
}

}  // namespace engine
