/*
 * Moves a strip of items with the pointer, keeps the item nearest the centre marker selected and
 * lets it glide onto the marker after release. Start-up notes the two outermost items and picks a
 * first selection. A drag step clamps the movement against those two, shifts the content, then
 * selects and scales from the new positions. Releasing starts a routine that closes the remaining
 * gap, which the next drag step cancels.
 */
#include "game/menu/widgets/UIDragComp.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/PointerEvent.h"
#include "engine/visual/Screen.h"

namespace {
float planeDistance(const engine::Vector3& a, const engine::Vector3& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}
}  // namespace

void UIDragComp::onStarted() {
    SetRightLeft();
    FindSelectObj();
}

int UIDragComp::screenWidth() { return engine::Screen::of(world()).width(); }

int UIDragComp::selcetIndex() const {
    // Checked before the search, since an empty selection would otherwise match the first empty
    // slot in objs and return its index.
    const engine::Object* chosen = _select.get();
    if (!chosen) return -1;
    for (std::size_t i = 0; i < objs.size(); ++i)
        if (objs[i].get() == chosen) return static_cast<int>(i);
    return -1;
}

// Stores which items are outermost, not where they are; dragBy reads their positions afresh. After
// a change to objs or to the items' order this must run again. A single item becomes both ends.
void UIDragComp::SetRightLeft() {
    engine::Object* left = nullptr;
    engine::Object* right = nullptr;
    for (const auto& handle : objs) {
        engine::Object* item = handle.get();
        if (!item) continue;
        const float x = item->transform().position().x;
        if (!right || x > right->transform().position().x) right = item;
        if (!left || x < left->transform().position().x) left = item;
    }
    leftTrans = left;
    rightTrans = right;
}

engine::Object* UIDragComp::FindSelectObj() {
    const engine::Object* marker = center.get();
    if (!marker) return _select.get();
    float nearest = 999.0f;
    engine::Object* found = nullptr;
    for (const auto& handle : objs) {
        engine::Object* item = handle.get();
        if (!item) continue;
        const float d = planeDistance(item->transform().position(), marker->transform().position());
        if (d < nearest) {
            nearest = d;
            found = item;
        }
    }
    _select = found;
    return found;
}

void UIDragComp::ScaleTheSize() {
    const engine::Object* marker = center.get();
    if (!marker) return;
    const float half = static_cast<float>(screenWidth() / 2);
    for (const auto& handle : objs) {
        engine::Object* item = handle.get();
        if (!item) continue;
        const float d = planeDistance(item->transform().position(), marker->transform().position());
        // At a width of 1080, half is 540, so an item 270 away gets t = 0.5 and a scale of 1 -
        // 0.35 * 0.5 = 0.825. A width of zero takes the far scale instead of dividing by it.
        const float t = half > 0.0f ? std::clamp(d / half, 0.0f, 1.0f) : 1.0f;
        const float s = 1.0f + (kFarScale - 1.0f) * t;
        item->transform().setLocalScale({s, s, s});
    }
}

void UIDragComp::dragBy(float dx) {
    engine::Object* content = contant.get();
    const engine::Object* marker = center.get();
    if (!content || !marker) return;
    const float centreX = marker->transform().position().x;
    const float quarter = static_cast<float>(screenWidth() / 4);
    if (const engine::Object* left = leftTrans.get()) {
        const float x = left->transform().position().x;
        // At a width of 1080 with the marker at 540 the limit is 810: a leftmost item at 700
        // dragged by 200 would reach 900, so dx becomes 110. The right-hand check below works on
        // this shortened dx.
        if (x + dx >= centreX + quarter) dx = centreX + quarter - x;
    }
    if (const engine::Object* right = rightTrans.get()) {
        const float x = right->transform().position().x;
        if (x + dx <= centreX - quarter) dx = centreX - quarter - x;
    }
    content->transform().translate({dx, 0.0f, 0.0f});
    FindSelectObj();
    ScaleTheSize();
    moveToCenter.cancel();
}

void UIDragComp::onDrag(engine::PointerEvent& event) {
    if (event.button != 0) return;  // the right button aims elsewhere; only a left drag moves the strip
    dragging_ = true;
    dragBy(event.delta.x);
}

void UIDragComp::onEndDrag(engine::PointerEvent& event) {
    if (event.button != 0 || !dragging_) return;
    dragging_ = false;
    // With nothing selected (no item within reach of the marker) there is nowhere to glide to.
    if (!_select.get()) return;
    moveToCenter = startRoutine(MoveToSelect());
}

engine::Routine UIDragComp::MoveToSelect() {
    for (;;) {
        // Read again on each pass, because the objects may be gone after the wait for the next
        // frame.
        engine::Object* chosen = _select.get();
        engine::Object* content = contant.get();
        const engine::Object* marker = center.get();
        if (!chosen || !content || !marker) break;
        const engine::Vector3 target = marker->transform().position();
        const engine::Vector3 at = chosen->transform().position();
        if (glm::distance(target, at) <= kSnapStop) break;
        const engine::Vector3 step = (target - at) * kSnapShare;
        // Shifting the content carries the chosen item with it: a gap of 100 becomes 70, then 49,
        // and falls below kSnapStop after 23 frames.
        content->transform().setPosition(content->transform().position() + step);
        ScaleTheSize();
        co_await engine::nextFrame();
    }
    moveToCenter = {};
}
