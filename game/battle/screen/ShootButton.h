#pragma once
// ShootButton: the battle screen's fire button. A pointer down on it presses the virtual button
// "Shoot", a pointer up releases it. It also releases "Shoot" when it is disabled or destroyed: a
// button hidden or removed under a held finger never sees the pointer go up, and the gun would
// keep firing. It is one of the toolkit's selectable widgets, so while it is held its face
// (`targetGraphic`) shows the pressed tint, whether a finger, the mouse or the desktop's fire
// key holds it.

#include "engine/ui/Selectable.h"

class ShootButton final : public engine::Selectable {
    ENGINE_COMPONENT(ShootButton)
public:
    template <class F>
    static void describe(F& f) {
        describeSelectable(f);
    }
    void onPointerDown(engine::PointerEvent&) override;
    void onPointerUp(engine::PointerEvent&) override;

protected:
    void onDisabled() override;
    void onDestroyed() override;
};
