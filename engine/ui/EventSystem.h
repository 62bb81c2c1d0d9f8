#pragma once
// EventSystem: turns the frame's pointer happenings (from Input) into calls on the UI's pointer
// handlers (see PointerHandlers.h for who receives what). It runs in beforeUpdate, after Input
// (it makes sure Input has taken this frame's events even when it was added first), so handlers
// run before any onUpdate of the frame.
//
// Each mouse button and each touch is its own gesture. Hit tests go through UiSystem::raycast,
// topmost first; on a frame with pointer activity the event system has UiSystem run a layout pass
// first, so what is hit is what is laid out now.
//
// The object hit at the press owns the gesture: up, click and drag go to its chain wherever the
// pointer goes, so a press on a button never drags the aim pad below it, and a fire button always
// hears its release. A drag begins once the pointer is dragThreshold() pixels from the press.

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/scene/WorldService.h"

namespace engine {

class Graphic;
class Object;
class UiSystem;
struct PointerEvent;

class EventSystem final : public WorldService {
public:
    static constexpr float kDefaultDragThreshold = 10.0f;

    void beforeUpdate(World& world) override;

    float dragThreshold() const { return dragThreshold_; }
    void setDragThreshold(float pixels) { dragThreshold_ = pixels < 0.0f ? 0.0f : pixels; }

    // The object with keyboard focus (an input field), or null. Setting it tells the old one it
    // was deselected and the new one it was selected.
    Object* selected() const { return selected_.get(); }
    void setSelected(Object* object);

    // Whether the mouse, or any finger, is over something the pointer can hit.
    bool isPointerOverUi() const;
    bool isPointerOverUi(PointerSource source, int id) const;
    // What is under the mouse, or under a finger (id), now; null when nothing.
    Object* hovered(PointerSource source, int id = 0) const;
    // Whether a gesture (mouse button, or touch id) is dragging something.
    bool isDragging(PointerSource source, int id) const;

private:
    // Where a pointer is and what it is over (the mouse, or one finger).
    struct Pointer {
        PointerSource source = PointerSource::Mouse;
        int id = 0;
        Vector2 position{0.0f};
        Vector2 frameStart{0.0f};
        std::vector<Handle<Object>> entered;  // the hovered object and its parents, leaf first
    };
    // One press from down to up (a mouse button, or a finger).
    struct Gesture {
        PointerSource source = PointerSource::Mouse;
        int id = 0;
        int button = 0;
        bool pressed = false;
        bool dragging = false;
        Vector2 pressPosition{0.0f};
        Vector2 lastDragPosition{0.0f};
        Handle<Object> pressObject, upTarget, clickTarget, dragTarget;
    };

    Pointer& pointer(PointerSource source, int id);
    Gesture& gesture(PointerSource source, int id, int button);
    Gesture* findGesture(PointerSource source, int id);
    void dropPointer(PointerSource source, int id);

    // One pointer record of this frame, by source and action. The mouse is one pointer whatever
    // its button; each finger is a pointer of its own, dropped when it lifts.
    void mouseRecord(const PointerRecord& r);
    void mouseMove(Pointer& mouse);
    void mouseUp(const PointerRecord& r, Pointer& mouse);
    void touchRecord(const PointerRecord& r);
    void touchDown(const PointerRecord& r);
    void touchMove(const PointerRecord& r);
    void touchUp(const PointerRecord& r);

    Object* hitAt(Vector2 p, Graphic** graphic = nullptr) const;
    void hover(Pointer& p, Object* hit);
    void press(Gesture& g, Pointer& p);
    void move(Gesture& g, Pointer& p);
    void release(Gesture& g, Pointer& p, bool cancelled);
    void scroll(World& world, Vector2 delta);
    PointerEvent makeEvent(const Gesture* g, const Pointer& p) const;

    UiSystem* ui_ = nullptr;
    float dragThreshold_ = kDefaultDragThreshold;
    Handle<Object> selected_;
    std::vector<Pointer> pointers_;
    std::vector<Gesture> gestures_;
};

}  // namespace engine
