#pragma once
// UITouchMove: the aim pad of the battle screen. Each drag over it turns the view by the pointer's
// movement times `Speed` times the saved sensitivity's factor (SensitivityFactor; a third as fast
// while the sniper scope is open); every frame the
// keyboard axes "Horizontal" and "Vertical" turn it too, without the factor. Neither depends on
// the battle mode, death, the settings panel or the time scale.

#include "engine/scene/Component.h"
#include "engine/ui/PointerHandlers.h"

class UITouchMove final : public engine::Component, public engine::DragHandler {
    ENGINE_COMPONENT(UITouchMove)
public:
    template <class F>
    static void describe(F& f) {
        f.field("Speed", &UITouchMove::Speed);
    }
    void onDrag(engine::PointerEvent& event) override;
    // One drag movement of (dx, dy) screen pixels; what onDrag does with the event's delta.
    void Drag(float dx, float dy);

    // The drag factor of a saved sensitivity (0 to 20): sensitivity / 10, the default 10 giving
    // 1; below 1 it counts as 1, so the aim never stops turning.
    static float SensitivityFactor(int sensitivity);

    float Speed = 0.2f;  // degrees per pixel of drag at sensitivity 10

protected:
    void onUpdate() override;
};
