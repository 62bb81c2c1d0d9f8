#pragma once
// UIEventListener: click, enter, exit, press and release handlers on a widget, added from code
// (the panels wire their buttons with it). Each list is called with the widget's object, only
// when it has handlers. A handler may name an owner; it is skipped once its owner is destroyed.
//
//   UIEventListener::Get(button).OnClick.add([this](engine::Object*) { Buy(); }, this);

#include "engine/scene/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

class UIEventListener final : public engine::Component,
                              public engine::PointerClickHandler,
                              public engine::PointerEnterHandler,
                              public engine::PointerExitHandler,
                              public engine::PointerDownHandler,
                              public engine::PointerUpHandler {
    ENGINE_COMPONENT(UIEventListener)
public:
    using UIEventProxy = engine::UiEvent<engine::Object*>;
    using EventTriggerEvent = engine::UiEvent<engine::Object*, float>;

    // The object's listener, added when it has none; then the object's image and text, when it
    // has them, catch the pointer.
    static UIEventListener& Get(engine::Object& go);

    // Removes every click handler.
    void Clear() { OnClick.removeAll(); }

    UIEventProxy OnClick;
    UIEventProxy OnMouseEnter;
    UIEventProxy OnMouseExit;
    UIEventProxy OnMouseDown;
    UIEventProxy OnMouseUp;
    EventTriggerEvent ArgEvent;  // nothing calls it

    void onPointerClick(engine::PointerEvent& event) override;
    void onPointerEnter(engine::PointerEvent& event) override;
    void onPointerExit(engine::PointerEvent& event) override;
    void onPointerDown(engine::PointerEvent& event) override;
    void onPointerUp(engine::PointerEvent& event) override;

private:
    void call(UIEventProxy& handlers) {
        if (handlers.count() > 0) handlers.invoke(&object());
    }
};
