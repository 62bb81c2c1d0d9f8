/*
 * Finds or adds the tap handler of an object and passes on the clicks in which the pointer hardly
 * moved sideways.
 */
#include "game/core/panels/UiDraEvent.h"

#include <cmath>

#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Text.h"

UiDraEvent& UiDraEvent::Get(engine::Object& go) {
    if (auto* handler = go.getComponent<UiDraEvent>()) return *handler;
    if (auto* image = go.getComponent<engine::Image>()) image->setRaycastTarget(true);
    if (auto* text = go.getComponent<engine::Text>()) text->setRaycastTarget(true);
    return *go.addComponent<UiDraEvent>();
}

void UiDraEvent::onPointerClick(engine::PointerEvent& event) {
    const float dir = event.delta.x;
    // A last step of -0.6 still counts as a tap and passes -0.6 on; one of 3 is dropped.
    if (OnUiClik.count() > 0 && std::abs(dir) <= kMaxTapMovement) OnUiClik.invoke(&object(), dir);
}
