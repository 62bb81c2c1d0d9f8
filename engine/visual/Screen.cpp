/*
 * Finds or adds a world's screen and guards its size.
 */
#include "engine/visual/Screen.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {

Screen& Screen::of(World& world) {
    if (Screen* s = world.findService<Screen>()) return *s;
    return world.addService<Screen>();
}

void Screen::setSize(int width, int height) {
    // One bad side rejects both: 0 x 720 changes nothing, so neither side drops below 1.
    if (width < 1 || height < 1) {
        log::warning(log::concat("Screen: ignoring size ", width, "x", height, "; keeping ", width_, "x", height_));
        return;
    }
    width_ = width;
    height_ = height;
}

}  // namespace engine
