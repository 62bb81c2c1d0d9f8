/*
 * Holds handles to the toggles, which join and leave by themselves, and switches the others off
 * when one goes on. A handle whose toggle is gone is skipped.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::add(Toggle& toggle) {
    const Handle<Toggle> h(&toggle);
    // A toggle is listed once, even when both setGroup() and onCreated() add it.
    if (std::find(toggles_.begin(), toggles_.end(), h) == toggles_.end()) toggles_.push_back(h);
}

void ToggleGroup::remove(Toggle& toggle) { std::erase(toggles_, Handle<Toggle>(&toggle)); }

bool ToggleGroup::anyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Handle<Toggle>& t) { return t && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::activeToggles() const {
    std::vector<Toggle*> out;
    for (const auto& h : toggles_)
        if (Toggle* t = h.get(); t && t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::setAllTogglesOff(bool notify) {
    const auto list = toggles_;  // listeners may regroup toggles
    for (const auto& h : list) {
        Toggle* t = h.get();
        if (!t) continue;
        if (notify) t->setIsOn(false);
        else t->setIsOnWithoutNotify(false);
    }
}

void ToggleGroup::turnOffOthers(Toggle& on) {
    // A copy, because setIsOn(false) runs listeners that may change toggles_ and invalidate its
    // iterators. Switching off does not call back into this method, so the calls do not recurse by
    // themselves.
    const auto list = toggles_;
    for (const auto& h : list)
        if (Toggle* t = h.get(); t && t != &on && t->isOn()) t->setIsOn(false);
}

}  // namespace engine
