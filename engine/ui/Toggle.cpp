/*
 * Keeps a switch's state, its checkmark graphic and its group in step. Taps go through setIsOn(),
 * which updates the graphic, then the group, then the listeners; setIsOnWithoutNotify() changes
 * just the state and the graphic.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    // Stored before anyone is told, so listeners of the other toggles already read the new state,
    // and a nested call with the same value stops at the check above.
    isOn_ = on;
    showGraphic();
    if (on)
        if (ToggleGroup* g = group_.get()) g->turnOffOthers(*this);
    onValueChanged_.invoke(on);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    showGraphic();
}

void Toggle::setGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) old->remove(*this);
    group_ = group;
    if (group) {
        group->add(*this);
        if (isOn_) group->turnOffOthers(*this);
    }
}

void Toggle::setGraphic(Graphic* g) {
    graphic_ = g;
    showGraphic();
}

void Toggle::onPointerClick(PointerEvent& event) {
    if (!accepts(event)) return;
    ToggleGroup* g = group_.get();
    if (isOn_ && g && !g->allowSwitchOff()) return;
    setIsOn(!isOn_);
}

void Toggle::onCreated() {
    // describe() exposes the members directly, so values written through it bypass the setters;
    // the group and graphic are brought in line here.
    if (ToggleGroup* g = group_.get()) g->add(*this);
    showGraphic();
}

void Toggle::onEnabled() {
    // Shown again while on: the group's others go off, as when it is turned on.
    if (ToggleGroup* g = group_.get(); g && isOn_) g->turnOffOthers(*this);
}

void Toggle::onDestroyed() {
    if (ToggleGroup* g = group_.get()) g->remove(*this);
}

void Toggle::showGraphic() {
    if (Graphic* g = graphic_.get()) g->setEnabled(isOn_);
}

}  // namespace engine
