/*
 * Replays the frame's pointer records in order and turns them into handler calls. A record first
 * updates its pointer, then the hover chain, and then the gesture of the button or finger
 * involved. A press fixes the objects that later receive up, click and drag; move and release work
 * from those stored handles and not from what lies under the pointer. Hover and gestures share
 * pointers_ and gestures_, so a finger's entries must outlive its release and exit calls. Wheel
 * movement is sent last, from the mouse's final position.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/scene/World.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// The live components of `o` implementing H, gathered before any is called (a handler may add
// components to the object).
template <class H>
std::vector<H*> handlersOn(Object* o) {
    std::vector<H*> out;
    if (!o) return out;
    for (const auto& c : o->components())
        if (c->isActiveAndEnabled())
            if (H* h = dynamic_cast<H*>(c.get())) out.push_back(h);
    return out;
}

// Must agree with handlersOn about what counts as live, because nearest() picks an object with
// this test and send() then gathers its handlers. `o` must not be null.
template <class H>
bool hasHandler(const Object* o) {
    for (const auto& c : o->components())
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    return false;
}

// The nearest object of the chain from `start` up that has an H, or null.
template <class H>
Object* nearest(Object* start) {
    for (Object* o = start; o; o = o->parent())
        if (hasHandler<H>(o)) return o;
    return nullptr;
}

// A null target is a no-op, so callers can pass the result of nearest() or a stored handle
// directly. Liveness is tested again before the call because an earlier handler may have disabled
// a later one. The handlers share one event object, so a change made by one is seen by the next.
template <class H, class Call>
void send(Object* o, PointerEvent& event, Call call) {
    if (!o) return;
    event.target = o;
    for (H* h : handlersOn<H>(o))
        if (dynamic_cast<Component*>(h)->isActiveAndEnabled()) call(*h, event);
}

}  // namespace

// --- Frame ---------------------------------------------------------------------------------------

void EventSystem::beforeUpdate(World& world) {
    Input* input = world.findService<Input>();
    if (!input) return;
    input->update(world.time());
    ui_ = world.findService<UiSystem>();
    const auto& records = input->pointerRecords();
    const Vector2 wheel = input->scrollDelta();
    // A frame without records or wheel movement stops here and so costs no layout pass.
    if (records.empty() && wheel == Vector2(0.0f)) return;
    if (ui_) ui_->update(world);

    // Taken before any record is applied, so an event's delta covers the frame so far: moves to x
    // 10 and then 25 from x 0 report 10 and then 25.
    for (Pointer& p : pointers_) p.frameStart = p.position;
    for (const PointerRecord& r : records) {
        if (r.source == PointerSource::Mouse) {
            mouseRecord(r);
        } else {
            touchRecord(r);
        }
    }
    if (wheel != Vector2(0.0f)) scroll(world, wheel);
}

// --- Pointer records, one function per source and action ----------------------------------------

void EventSystem::mouseRecord(const PointerRecord& r) {
    // The mouse is always pointer 0; for mouse records r.id is the button, which identifies the
    // gesture instead.
    Pointer& mouse = pointer(PointerSource::Mouse, 0);
    mouse.position = r.position;
    switch (r.action) {
    case PointerAction::Move: mouseMove(mouse); break;
    case PointerAction::Down: press(gesture(PointerSource::Mouse, r.id, r.id), mouse); break;
    case PointerAction::Up:
    case PointerAction::Cancel: mouseUp(r, mouse); break;
    }
}

void EventSystem::mouseMove(Pointer& mouse) {
    // Hover goes first so that the drag events built by move() report the object now under the
    // mouse as hitObject.
    hover(mouse, hitAt(mouse.position));
    for (Gesture& g : gestures_)
        if (g.source == PointerSource::Mouse && g.pressed) move(g, mouse);
}

void EventSystem::mouseUp(const PointerRecord& r, Pointer& mouse) {
    // An up without a matching press is ignored.
    if (Gesture* g = findGesture(PointerSource::Mouse, r.id); g && g->pressed)
        release(*g, mouse, r.action == PointerAction::Cancel);
}

void EventSystem::touchRecord(const PointerRecord& r) {
    switch (r.action) {
    case PointerAction::Down: touchDown(r); break;
    case PointerAction::Move: touchMove(r); break;
    case PointerAction::Up:
    case PointerAction::Cancel: touchUp(r); break;
    }
}

void EventSystem::touchDown(const PointerRecord& r) {
    Pointer& finger = pointer(PointerSource::Touch, r.id);
    // A new finger has no earlier position to measure from, so its delta starts at zero.
    finger.position = finger.frameStart = r.position;
    hover(finger, hitAt(r.position));
    // A finger counts as button 0, so a touch can also move the focus in press().
    press(gesture(PointerSource::Touch, r.id, 0), finger);
}

void EventSystem::touchMove(const PointerRecord& r) {
    Pointer& finger = pointer(PointerSource::Touch, r.id);
    finger.position = r.position;
    hover(finger, hitAt(r.position));
    if (Gesture* g = findGesture(PointerSource::Touch, r.id); g && g->pressed) move(*g, finger);
}

void EventSystem::touchUp(const PointerRecord& r) {
    Pointer& finger = pointer(PointerSource::Touch, r.id);
    finger.position = r.position;
    // The order matters: up and end-drag reach their handlers before the exit calls, and the
    // entries are dropped last because `finger` and `g` point into the vectors that dropPointer()
    // erases from.
    if (Gesture* g = findGesture(PointerSource::Touch, r.id); g && g->pressed)
        release(*g, finger, r.action == PointerAction::Cancel);
    hover(finger, nullptr);  // a lifted finger is over nothing
    dropPointer(PointerSource::Touch, r.id);
}

// --- Pointers and gestures -----------------------------------------------------------------------

EventSystem::Pointer& EventSystem::pointer(PointerSource source, int id) {
    // The reference points into pointers_, so it holds only until a pointer is added or dropped.
    for (Pointer& p : pointers_)
        if (p.source == source && p.id == id) return p;
    Pointer& p = pointers_.emplace_back();
    p.source = source;
    p.id = id;
    return p;
}

EventSystem::Gesture& EventSystem::gesture(PointerSource source, int id, int button) {
    // `button` is used just for a new gesture. Mouse gestures stay in the list between presses and
    // are reused; a finger's is erased when it lifts.
    if (Gesture* g = findGesture(source, id)) return *g;
    Gesture& g = gestures_.emplace_back();
    g.source = source;
    g.id = id;
    g.button = button;
    return g;
}

EventSystem::Gesture* EventSystem::findGesture(PointerSource source, int id) {
    for (Gesture& g : gestures_)
        if (g.source == source && g.id == id) return &g;
    return nullptr;
}

void EventSystem::dropPointer(PointerSource source, int id) {
    std::erase_if(pointers_, [&](const Pointer& p) { return p.source == source && p.id == id; });
    std::erase_if(gestures_, [&](const Gesture& g) { return g.source == source && g.id == id; });
}

Object* EventSystem::hitAt(Vector2 p, Graphic** graphic) const {
    UiRaycastHit hit;
    // Without a UiSystem nothing is hit. `graphic`, when given, is written on both paths.
    if (!ui_ || !ui_->raycast(p, hit)) {
        if (graphic) *graphic = nullptr;
        return nullptr;
    }
    if (graphic) *graphic = hit.graphic;
    return hit.object;
}

PointerEvent EventSystem::makeEvent(const Gesture* g, const Pointer& p) const {
    PointerEvent e;
    e.source = p.source;
    // During a mouse gesture the id is the button; without a gesture it is the pointer's own id.
    e.pointerId = g ? g->id : p.id;
    e.button = g ? g->button : 0;
    e.position = p.position;
    e.delta = p.position - p.frameStart;
    e.pressPosition = g ? g->pressPosition : p.position;
    e.dragging = g && g->dragging;
    e.pressObject = g ? g->pressObject.get() : nullptr;
    e.dragObject = g && g->dragging ? g->dragTarget.get() : nullptr;
    // The leaf of the hover chain. press() and release() overwrite it with their own fresh hit
    // test.
    e.hitObject = p.entered.empty() ? nullptr : p.entered.front().get();
    return e;
}

// --- Dispatch ------------------------------------------------------------------------------------

void EventSystem::hover(Pointer& p, Object* hit) {
    // Compares the old and new chains from leaf to root, so parents common to both hear nothing.
    // Moving from an icon to a label inside the same button sends exit to the icon and enter to
    // the label, while the button stays entered.
    std::vector<Object*> now;
    for (Object* o = hit; o; o = o->parent()) now.push_back(o);
    std::vector<Object*> before;
    for (const auto& h : p.entered)
        if (Object* o = h.get()) before.push_back(o);
    // The new chain is stored before any handler runs, so hovered() called from a handler already
    // gives the new object.
    p.entered.clear();
    for (Object* o : now) p.entered.emplace_back(o);

    // The event carries the pressed gesture, if there is one. For the mouse any held button
    // qualifies, and with several held the last in the list is used; a finger matches by id.
    const Gesture* g = nullptr;
    for (const Gesture& candidate : gestures_)
        if (candidate.source == p.source && candidate.pressed && (p.source == PointerSource::Mouse || candidate.id == p.id))
            g = &candidate;
    PointerEvent e = makeEvent(g, p);
    for (Object* o : before)
        if (std::find(now.begin(), now.end(), o) == now.end())
            send<PointerExitHandler>(o, e, [](PointerExitHandler& h, PointerEvent& ev) { h.onPointerExit(ev); });
    for (Object* o : now)
        if (std::find(before.begin(), before.end(), o) == before.end())
            send<PointerEnterHandler>(o, e, [](PointerEnterHandler& h, PointerEvent& ev) { h.onPointerEnter(ev); });
}

void EventSystem::press(Gesture& g, Pointer& p) {
    Graphic* graphic = nullptr;
    Object* hit = hitAt(p.position, &graphic);
    // The mouse may have jumped here without a move record. A finger's hover was already updated
    // by touchDown().
    if (p.source == PointerSource::Mouse) hover(p, hit);
    g.pressed = true;
    g.dragging = false;
    g.pressPosition = g.lastDragPosition = p.position;
    p.frameStart = p.position;  // a tap's movement counts from its press, not from where the pointer jumped from
    g.pressObject = hit;
    // Up, click and drag each look up the chain separately, so a press on a button inside a
    // scrolling list can click the button and drag the list.
    g.upTarget = nearest<PointerUpHandler>(hit);
    g.clickTarget = nearest<PointerClickHandler>(hit);
    g.dragTarget = nearest<DragHandler>(hit);
    // Pressing where no SelectHandler is found gives null and clears the focus. Other mouse
    // buttons leave the focus alone.
    if (g.button == 0) {
        Object* focus = nearest<SelectHandler>(hit);
        if (focus != selected()) setSelected(focus);
    }
    PointerEvent e = makeEvent(&g, p);
    e.hitObject = hit;
    e.hitGraphic = graphic;
    send<PointerDownHandler>(nearest<PointerDownHandler>(hit), e,
                             [](PointerDownHandler& h, PointerEvent& ev) { h.onPointerDown(ev); });
    // Sent at the press, before the threshold is reached, so the drag target can prepare even if
    // no drag follows.
    send<DragHandler>(g.dragTarget.get(), e,
                      [](DragHandler& h, PointerEvent& ev) { h.onInitializePotentialDrag(ev); });
}

void EventSystem::move(Gesture& g, Pointer& p) {
    // Without a drag target `dragging` stays false, so the press can still become a click however
    // far the pointer travels.
    Object* drag = g.dragTarget.get();
    if (!drag) return;
    if (!g.dragging) {
        // With the default threshold of 10, a move of (6, 8) has length 10 and starts the drag;
        // (6, 7) does not.
        if (glm::length(p.position - g.pressPosition) < dragThreshold_) return;
        g.dragging = true;
        PointerEvent begin = makeEvent(&g, p);
        begin.delta = p.position - g.pressPosition;
        send<BeginDragHandler>(drag, begin, [](BeginDragHandler& h, PointerEvent& ev) { h.onBeginDrag(ev); });
    }
    PointerEvent e = makeEvent(&g, p);
    // lastDragPosition still holds the press position on the first drag event, so the distance
    // travelled below the threshold is delivered and the dragged object does not lag behind. Later
    // events carry just the step since the previous one.
    e.delta = p.position - g.lastDragPosition;
    g.lastDragPosition = p.position;
    // The handle is read again because onBeginDrag has run since `drag` was taken.
    send<DragHandler>(g.dragTarget.get(), e, [](DragHandler& h, PointerEvent& ev) { h.onDrag(ev); });
}

void EventSystem::release(Gesture& g, Pointer& p, bool cancelled) {
    Graphic* graphic = nullptr;
    Object* hit = hitAt(p.position, &graphic);
    PointerEvent e = makeEvent(&g, p);
    e.hitObject = hit;
    e.hitGraphic = graphic;
    // Sent for a cancelled gesture too, so whatever reacted to the press can let go.
    send<PointerUpHandler>(g.upTarget.get(), e, [](PointerUpHandler& h, PointerEvent& ev) { h.onPointerUp(ev); });
    if (!cancelled && !g.dragging) {
        Object* click = g.clickTarget.get();
        // A click needs the same click handler under the release as under the press. Pressing a
        // button's label and releasing on its icon still counts, since both lead up to the button.
        if (click && nearest<PointerClickHandler>(hit) == click)
            send<PointerClickHandler>(click, e, [](PointerClickHandler& h, PointerEvent& ev) { h.onPointerClick(ev); });
    }
    if (g.dragging) {
        // The drop goes to what lies under the pointer now, unlike the other calls, and comes
        // before the dragged object hears the end.
        if (!cancelled)
            send<DropHandler>(nearest<DropHandler>(hit), e, [](DropHandler& h, PointerEvent& ev) { h.onDrop(ev); });
        send<EndDragHandler>(g.dragTarget.get(), e, [](EndDragHandler& h, PointerEvent& ev) { h.onEndDrag(ev); });
    }
    // Cleared after the calls above, so isDragging() is still true inside onDrop and onEndDrag.
    g.pressed = false;
    g.dragging = false;
    g.pressObject.reset();
    g.upTarget.reset();
    g.clickTarget.reset();
    g.dragTarget.reset();
}

void EventSystem::scroll(World&, Vector2 delta) {
    Pointer& mouse = pointer(PointerSource::Mouse, 0);
    // Uses a fresh hit test, since a wheel turn can arrive without any mouse record.
    Object* target = nearest<ScrollHandler>(hitAt(mouse.position));
    PointerEvent e = makeEvent(nullptr, mouse);
    e.scrollDelta = delta;
    send<ScrollHandler>(target, e, [](ScrollHandler& h, PointerEvent& ev) { h.onScroll(ev); });
}

// --- Queries -------------------------------------------------------------------------------------

void EventSystem::setSelected(Object* object) {
    Object* old = selected_.get();
    if (old == object) return;
    // Stored before the callbacks, so selected() already returns the new object inside onDeselect.
    selected_ = object;
    if (old)
        for (SelectHandler* h : handlersOn<SelectHandler>(old)) h->onDeselect();
    if (object)
        for (SelectHandler* h : handlersOn<SelectHandler>(object)) h->onSelect();
}

Object* EventSystem::hovered(PointerSource source, int id) const {
    // `id` is ignored for the mouse, which has a single pointer.
    for (const Pointer& p : pointers_)
        if (p.source == source && (source == PointerSource::Mouse || p.id == id))
            return p.entered.empty() ? nullptr : p.entered.front().get();
    return nullptr;
}

bool EventSystem::isPointerOverUi(PointerSource source, int id) const { return hovered(source, id) != nullptr; }

bool EventSystem::isPointerOverUi() const {
    for (const Pointer& p : pointers_)
        if (!p.entered.empty() && p.entered.front()) return true;
    return false;
}

bool EventSystem::isDragging(PointerSource source, int id) const {
    for (const Gesture& g : gestures_)
        if (g.source == source && g.id == id) return g.pressed && g.dragging;
    return false;
}

}  // namespace engine
