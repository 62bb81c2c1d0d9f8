/*
 * Flips the pointer's height each frame: at screen height 720, a pointer y of 700 becomes 20.
 */
#include "game/core/debugging/ChangeMouseCursor.h"

#include "engine/input/Input.h"
#include "engine/scene/World.h"

void ChangeMouseCursor::onUpdate() {
    systemPointerHidden = true;
    const engine::Input* input = world().findService<engine::Input>();
    // Without input the last rectangle stays.
    if (!input) return;
    const engine::Vector2 pointer = input->pointerPosition();
    cursorRect = {pointer.x, static_cast<float>(input->screenHeight()) - pointer.y, kSize, kSize};
}
