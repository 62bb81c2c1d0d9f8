/*
 * Turns the battle view from two inputs that both end in PlayerCon::Swip. A pointer drag goes from
 * onDrag through Drag, which scales it, while onUpdate passes the axis values on as they are. Each
 * path looks PlayerCon up afresh and does nothing while there is none.
 */
#include "game/battle/screen/UITouchMove.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/PointerEvent.h"
#include "game/battle/gun/PlayerCon.h"
#include "game/core/save/PlayerInfo.h"
#include "game/core/save/SaveManangr.h"

void UITouchMove::onDrag(engine::PointerEvent& event) {
    // The right mouse button aims wherever it drags; the desktop controls feed that one, so the
    // pad takes only fingers and the left button here.
    if (event.source == engine::PointerSource::Mouse && event.button != 0) return;
    Drag(event.delta.x, event.delta.y);
}

float UITouchMove::SensitivityFactor(int sensitivity) {
    return static_cast<float>(std::clamp(sensitivity, 1, 20)) / 10.0f;
}

void UITouchMove::Drag(float dx, float dy) {
    PlayerCon* con = PlayerCon::_instance;
    if (!con) return;
    const SaveManangr* store = SaveManangr::Get();
    // Without a save store the sensitivity counts as 10. At 15, with Speed 0.2, a drag of 10
    // pixels gives 10 * 0.2 * 1.5 = 3, or 1 through the scope.
    const float factor = SensitivityFactor(store ? store->PlayerInfo().Sensitivity : 10);
    float x = dx * Speed * factor;
    float y = dy * Speed * factor;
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
