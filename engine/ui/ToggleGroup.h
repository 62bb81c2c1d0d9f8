#pragma once
// ToggleGroup: at most one of its toggles is on (the tab bar). Turning one on turns the others
// off first (each reports its own change), then the new one reports. Unless allowSwitchOff is set,
// tapping the toggle that is on leaves it on; code may still switch it off.

#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

namespace engine {

class Toggle;

class ToggleGroup final : public Component {
    ENGINE_COMPONENT(ToggleGroup)
public:
    template <class F>
    static void describe(F& f) {
        f.field("allowSwitchOff", &ToggleGroup::allowSwitchOff_);
    }

    bool allowSwitchOff() const { return allowSwitchOff_; }
    void setAllowSwitchOff(bool v) { allowSwitchOff_ = v; }
    bool anyTogglesOn() const;
    std::vector<Toggle*> activeToggles() const;  // the toggles that are on
    void setAllTogglesOff(bool notify = true);
    const std::vector<Handle<Toggle>>& toggles() const { return toggles_; }

    // Called by Toggle.
    void add(Toggle& toggle);
    void remove(Toggle& toggle);
    void turnOffOthers(Toggle& on);

private:
    bool allowSwitchOff_ = false;
    std::vector<Handle<Toggle>> toggles_;
};

}  // namespace engine
