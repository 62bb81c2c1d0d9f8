/*
 * Lays children out in a line, one axis at a time: across the line each child is sized alone,
 * along it they share the room. measure() tells an outer group what the line needs, from the same
 * child sizes: their sum along the line, the largest across it. Layout first fills arrays of
 * positions and sizes, and calls place() once both axes are settled.
 */
#include "engine/ui/LinearLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {
LayoutGroup::Wish LinearLayoutGroup::measure(int axis, Vector2 size, const std::vector<RectTransform*>& children) const {
    const bool control = childControl(axis);
    Wish sum, biggest;
    for (RectTransform* c : children) {
        Wish w;
        if (control) {
            w = childWish(*c, axis);
        } else {
            w.min = w.preferred = c->sizeFor(size)[axis];
        }
        sum.min += w.min;
        sum.preferred += w.preferred;
        biggest.min = std::max(biggest.min, w.min);
        biggest.preferred = std::max(biggest.preferred, w.preferred);
    }
    const float pad = padding().along(axis);
    if (axis == mainAxis()) {
        // size() is unsigned, so an empty list must not reach the subtraction.
        const float gaps = children.empty() ? 0.0f : spacing_ * static_cast<float>(children.size() - 1);
        return {pad + sum.min + gaps, pad + sum.preferred + gaps, 0.0f};
    }
    return {pad + biggest.min, pad + biggest.preferred, 0.0f};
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
            // The minimum wins over the room: with 50 inside, a minimum of 80 and a preferred size
            // of 120 give 80, which sticks out.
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
        // Raises only smaller values: a flexible size of 3 stays 3.
        if (childForceExpand(main)) wish[i].flexible = std::max(wish[i].flexible, 1.0f);
        sumMin += wish[i].min;
        sumPref += wish[i].preferred;
        sumFlex += wish[i].flexible;
    }
    const float gaps = spacing_ * static_cast<float>(n - 1);
    const float room = inner[main];
    // How far sizes go from minimum to preferred: with sums of 100 and 200 and 150 left after the
    // gaps, t is 0.5 and each child stops halfway.
    const float t = sumPref > sumMin ? std::clamp((room - gaps - sumMin) / (sumPref - sumMin), 0.0f, 1.0f) : 1.0f;
    const float spare = room - gaps - sumPref;
    const float perFlex = spare > 0.0f && sumFlex > 0.0f ? spare / sumFlex : 0.0f;
    float cursor = padding().start(main);
    // No child takes the spare room, so the whole block shifts: with 100 spare and centred, it
    // starts 50 further in.
    if (perFlex == 0.0f && spare > 0.0f) cursor += spare * align[main];
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = reverseArrangement_ ? n - 1 - k : k;
        const float slot = wish[i].min + (wish[i].preferred - wish[i].min) * t + wish[i].flexible * perFlex;
        if (control) {
            dim[i][main] = slot;
            pos[i][main] = cursor;
        } else {
            dim[i][main] = wish[i].preferred;
            // The child keeps its size inside its slot: 100 in a slot of 150, centred, moves 25
            // in.
            pos[i][main] = cursor + (slot - wish[i].preferred) * align[main];
        }
        cursor += slot + spacing_;
    }

    for (std::size_t i = 0; i < n; ++i) place(*children[i], pos[i], dim[i]);
}

}  // namespace engine
