#pragma once
// UIDragComp: a horizontal carousel on its drag area. A left-button (or touch) drag moves the
// content `contant` sideways, never so far that the leftmost item passes a quarter screen width
// right of the centre marker or the rightmost one a quarter screen width left of it; the item
// nearest the marker is the selection, and every item shrinks with its distance from the marker
// (scale 1 on it, 0.65 from half a screen width away). When the drag ends the selection glides
// onto the marker, 30 % of the remaining distance each frame, until within 0.03 units.
//
// Distances are in UI world units, which are screen pixels.

#include <vector>

#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/PointerHandlers.h"

class UIDragComp final : public engine::Component, public engine::DragHandler, public engine::EndDragHandler {
    ENGINE_COMPONENT(UIDragComp)
public:
    template <class F>
    static void describe(F& f) {
        f.field("contant", &UIDragComp::contant);
        f.field("center", &UIDragComp::center);
        f.field("objs", &UIDragComp::objs);
    }

    engine::Object* select() const { return _select.get(); }
    int objCount() const { return static_cast<int>(objs.size()); }
    // The selection's position in `objs`; -1 with no selection.
    int selcetIndex() const;

    // The items with the greatest and the smallest world x (the first found wins a tie).
    void SetRightLeft();
    // The item nearest the centre marker (nearer than 999 units), or null; also kept as _select.
    engine::Object* FindSelectObj();
    // Every item's scale from its distance to the marker.
    void ScaleTheSize();
    // A drag step by `dx` screen pixels (clamped), then the selection and scales.
    void dragBy(float dx);

    void onDrag(engine::PointerEvent& event) override;
    void onEndDrag(engine::PointerEvent& event) override;

    engine::Handle<engine::Object> contant;
    engine::Handle<engine::Object> center;
    engine::Handle<engine::Object> _select;
    std::vector<engine::Handle<engine::Object>> objs;
    engine::RoutineHandle moveToCenter;
    engine::Handle<engine::Object> leftTrans, rightTrans;

    static constexpr float kSnapStop = 0.03f;  // the glide ends this close
    static constexpr float kSnapShare = 0.3f;  // of the remaining offset, per frame
    static constexpr float kFarScale = 0.65f;

protected:
    void onStarted() override;

private:
    engine::Routine MoveToSelect();
    int screenWidth();
    bool dragging_ = false;  // a left-button drag of this area is under way
};
