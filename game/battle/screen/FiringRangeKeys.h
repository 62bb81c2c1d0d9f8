#pragma once
// FiringRangeKeys: the keyboard of the firing range (the gun kit's test scene), one component on
// its canvas. Space holds the fire button as a held mouse button does, R asks for a reload as the
// battle's reload button does ("btn_HuandanDown"), Escape leaves the range (the program quits
// through its quit path). Turning with the arrow keys is the aim pad's own (UITouchMove).

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "game/battle/screen/ShootButton.h"

class FiringRangeKeys final : public engine::Component {
    ENGINE_COMPONENT(FiringRangeKeys)
public:
    template <class F>
    static void describe(F& f) {
        f.field("fireButton", &FiringRangeKeys::fireButton);
    }

    engine::Handle<ShootButton> fireButton;

protected:
    void onUpdate() override;
    void onDisabled() override { releaseFire(); }

private:
    void releaseFire();
    bool spaceHolds_ = false;  // Space pressed the fire button and has not let it go yet
};
