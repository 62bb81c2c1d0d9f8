#pragma once
// Toggle: an on/off switch. A tap flips it (see ToggleGroup for groups); onValueChanged reports
// every change, whether from a tap or from code (setIsOn), also while its object is hidden. The
// checkmark graphic, when set, is shown exactly while the toggle is on.

#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

class Toggle final : public Selectable, public PointerClickHandler {
    ENGINE_COMPONENT(Toggle)
public:
    template <class F>
    static void describe(F& f) {
        describeSelectable(f);
        f.field("isOn", &Toggle::isOn_);
        f.field("group", &Toggle::group_);
        f.field("graphic", &Toggle::graphic_);
    }

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    ToggleGroup* group() const { return group_.get(); }
    void setGroup(ToggleGroup* group);
    Graphic* graphic() const { return graphic_.get(); }
    void setGraphic(Graphic* g);
    UiEvent<bool>& onValueChanged() { return onValueChanged_; }

    void onPointerClick(PointerEvent& event) override;

protected:
    void onCreated() override;
    void onEnabled() override;
    void onDestroyed() override;

private:
    void showGraphic();

    bool isOn_ = false;
    Handle<ToggleGroup> group_;
    Handle<Graphic> graphic_;
    UiEvent<bool> onValueChanged_;
};

}  // namespace engine
