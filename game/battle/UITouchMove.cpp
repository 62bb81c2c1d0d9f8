/*
 * Feeds aim movement to the gun controller from two sources: pointer drags scaled by Speed, and
 * the Horizontal and Vertical input axes polled on each update. Both end in PlayerCon::Swip and do
 * nothing while no controller exists.
 */
#include "game/battle/UITouchMove.h"

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/PointerEvent.h"
#include "game/battle/PlayerCon.h"

void UITouchMove::onDrag(engine::PointerEvent& event) { Drag(event.delta.x, event.delta.y); }

void UITouchMove::Drag(float dx, float dy) {
    PlayerCon* con = PlayerCon::_instance;
    if (!con) return;
    float x = dx * Speed;
    float y = dy * Speed;
    // Aiming through the sniper scope cuts a drag to a third: a delta of 30 at Speed 0.5 becomes
    // 15, then 5.
    if (con->isopenSniper) {
        x /= 3.0f;
        y /= 3.0f;
    }
    con->Swip(x, y);
}

void UITouchMove::onUpdate() {
    engine::Input* input = world().findService<engine::Input>();
    PlayerCon* con = PlayerCon::_instance;
    if (!input || !con) return;
    const float h = input->axis("Horizontal");
    const float v = input->axis("Vertical");
    if (h != 0.0f || v != 0.0f) con->Swip(h, v);
}
