#pragma once
// UiDraEvent: a tap handler that tells a tap from a swipe. A click calls OnUiClik with the object
// and the pointer's horizontal movement in its last step, but only when that movement is at most
// 1 pixel either way. OnUiEndDrg and OnUiUp can be filled, but nothing calls them: drags and
// releases are left to whatever is behind (a scroll view takes the swipe).

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

class UiDraEvent final : public engine::Component, public engine::PointerClickHandler {
    ENGINE_COMPONENT(UiDraEvent)
public:
    using UiEvent = engine::UiEvent<engine::Object*, float>;  // the object and the movement `dir`

    static constexpr float kMaxTapMovement = 1.0f;  // pixels, horizontally

    // The object's handler, added when it has none (its image and text then catch the pointer).
    static UiDraEvent& Get(engine::Object& go);

    void onPointerClick(engine::PointerEvent& event) override;

    engine::Handle<engine::Object> obj;  // not used
    UiEvent OnUiClik;
    UiEvent OnUiEndDrg;
    UiEvent OnUiUp;
    engine::Vector3 startpos{0.0f};  // not used
};
