#pragma once
// The pointer handler interfaces. A component implements the ones it wants; the EventSystem hands
// each event to every enabled component implementing that interface on the nearest object of the
// hit object's parent chain that has one (the hit object first).
//
// Who gets what: the object under the pointer at the press owns the gesture. Its chain receives
// down, up (wherever the pointer is then), click (only if released over the same click handler
// and no drag began), and the drag: the nearest object with a DragHandler in that chain gets
// initialize-potential-drag at the press, then begin drag, drag and end drag. A drop goes to the
// chain under the pointer at the release, before the source's end drag. Enter and exit follow
// the pointer along the whole chain; scroll goes to the chain under the mouse.

namespace engine {

struct PointerEvent;

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(PointerEvent& event) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(PointerEvent& event) = 0;
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(PointerEvent& event) = 0;
};

class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void onPointerEnter(PointerEvent& event) = 0;
};

class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void onPointerExit(PointerEvent& event) = 0;
};

class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void onBeginDrag(PointerEvent& event) = 0;
};

// The interface that makes an object a drag target.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void onDrag(PointerEvent& event) = 0;
    // At the press, before any drag: a scroll view stops its glide here.
    virtual void onInitializePotentialDrag(PointerEvent& /*event*/) {}
};

class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void onEndDrag(PointerEvent& event) = 0;
};

class DropHandler {
public:
    virtual ~DropHandler() = default;
    virtual void onDrop(PointerEvent& event) = 0;
};

class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void onScroll(PointerEvent& event) = 0;
};

// Keyboard focus (an input field): a press selects the nearest SelectHandler of its chain and
// deselects the previous one.
class SelectHandler {
public:
    virtual ~SelectHandler() = default;
    virtual void onSelect() = 0;
    virtual void onDeselect() = 0;
};

}  // namespace engine
