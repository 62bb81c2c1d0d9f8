/*
 * Get finds the listener on an object or adds one, and each pointer event is passed on to its
 * matching callback through call.
 */
#include "game/core/UIEventListener.h"

#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

UIEventListener& UIEventListener::Get(engine::Object& go) {
    if (auto* listener = go.getComponent<UIEventListener>()) return *listener;
    // The raycast switches are turned on only while adding a listener; an object that already has
    // one keeps its settings.
    if (auto* image = go.getComponent<engine::Image>()) image->setRaycastTarget(true);
    if (auto* text = go.getComponent<engine::Text>()) text->setRaycastTarget(true);
    return *go.addComponent<UIEventListener>();
}

void UIEventListener::onPointerClick(engine::PointerEvent&) { call(OnClick); }
void UIEventListener::onPointerEnter(engine::PointerEvent&) { call(OnMouseEnter); }
void UIEventListener::onPointerExit(engine::PointerEvent&) { call(OnMouseExit); }
void UIEventListener::onPointerDown(engine::PointerEvent&) { call(OnMouseDown); }
void UIEventListener::onPointerUp(engine::PointerEvent&) { call(OnMouseUp); }
