/*
 * Turns pointer callbacks into calls of handler lists kept on one component per object. Get finds
 * or adds that component; click, press and release pass a button filter first, enter and exit do
 * not.
 */
#include "game/core/panels/UIEventListener.h"

#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Text.h"

UIEventListener& UIEventListener::Get(engine::Object& go) {
    // An object that already has a listener returns here, so its raycast targets are left as they
    // are.
    if (auto* listener = go.getComponent<UIEventListener>()) return *listener;
    if (auto* image = go.getComponent<engine::Image>()) image->setRaycastTarget(true);
    if (auto* text = go.getComponent<engine::Text>()) text->setRaycastTarget(true);
    return *go.addComponent<UIEventListener>();
}

namespace {
// Widgets are pressed by fingers and the left mouse button; the right button is the desktop's aim.
bool presses(const engine::PointerEvent& e) { return e.source != engine::PointerSource::Mouse || e.button == 0; }
}  // namespace

void UIEventListener::onPointerClick(engine::PointerEvent& e) {
    // A mouse click with button 1 is dropped; a touch passes whatever its button value.
    if (presses(e)) call(OnClick);
}
void UIEventListener::onPointerEnter(engine::PointerEvent&) { call(OnMouseEnter); }
void UIEventListener::onPointerExit(engine::PointerEvent&) { call(OnMouseExit); }
void UIEventListener::onPointerDown(engine::PointerEvent& e) {
    if (presses(e)) call(OnMouseDown);
}
void UIEventListener::onPointerUp(engine::PointerEvent& e) {
    if (presses(e)) call(OnMouseUp);
}
