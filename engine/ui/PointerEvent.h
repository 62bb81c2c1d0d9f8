#pragma once
// PointerEvent: what a pointer handler is told. Built by the EventSystem for each call; the
// pointers in it are valid for that call only.

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {

class Graphic;
class Object;

struct PointerEvent {
    PointerSource source = PointerSource::Mouse;
    int pointerId = 0;  // the touch id, or the mouse button for mouse gestures
    int button = 0;     // 0 primary, 1 secondary, 2 middle; touches are always 0
    Vector2 position{0.0f};       // screen pixels, origin bottom-left
    // Drag: the movement since the previous drag call (the first one: since the press), so the
    // drags of a gesture add up to the whole movement. Other calls: the movement of the pointer
    // during this frame, counted from the press when the press came in this frame.
    Vector2 delta{0.0f};
    Vector2 pressPosition{0.0f};  // where the gesture's press happened
    Vector2 scrollDelta{0.0f};    // scroll calls only
    bool dragging = false;        // a drag of this gesture has begun
    Object* target = nullptr;         // the object whose handlers are being called
    Object* pressObject = nullptr;    // what the press hit (the gesture's owner), or null
    Object* hitObject = nullptr;      // what is under the pointer now, or null
    Graphic* hitGraphic = nullptr;    // the graphic that was hit, or null
    Object* dragObject = nullptr;     // the object receiving the drag, or null
};

}  // namespace engine
