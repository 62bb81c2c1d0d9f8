/*
 * Passes a click on to the listeners when accepts() allows it.
 */
#include "engine/ui/Button.h"

#include "engine/ui/PointerEvent.h"

namespace engine {

void Button::onPointerClick(PointerEvent& event) {
    if (!accepts(event)) return;
    onClick_.invoke();
}

}  // namespace engine
