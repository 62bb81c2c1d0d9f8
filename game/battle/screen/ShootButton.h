#pragma once
// ShootButton: the battle screen's fire button. A pointer down on it presses the virtual button
// "Shoot", a pointer up releases it. It also releases "Shoot" when it is disabled or destroyed: a
// button hidden or removed under a held finger never sees the pointer go up, and the gun would
// keep firing.

#include "engine/scene/Component.h"
#include "engine/ui/PointerHandlers.h"

class ShootButton final : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
    ENGINE_COMPONENT(ShootButton)
public:
    template <class F>
    static void describe(F&) {}
    void onPointerDown(engine::PointerEvent&) override;
    void onPointerUp(engine::PointerEvent&) override;

protected:
    void onDisabled() override;
    void onDestroyed() override;
};
