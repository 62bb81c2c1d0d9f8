#pragma once
// ArmoryTabKeys: the number keys of the menu's tab bar on a desktop: 1 home, 2 guns, 3 talents,
// 4 armor, 5 store. A key turns its tab's toggle on, as a tap on the toggle does, so the tab's own
// listener does the work; a toggle already on is left alone. Keys are ignored while a drag is
// under way (a finger or a mouse button moving a list or the carousel), while a panel is open over
// the menu, and for tabs the scene does not have.

#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/Toggle.h"

class ArmoryTabKeys final : public engine::Component {
    ENGINE_COMPONENT(ArmoryTabKeys)
public:
    template <class F>
    static void describe(F& f) {
        f.field("toggles", &ArmoryTabKeys::toggles);
    }

    // The toggles of keys 1 to 5, in order; an empty entry has no key.
    std::vector<engine::Handle<engine::Toggle>> toggles;

protected:
    void onUpdate() override;

private:
    bool dragging() const;
};
