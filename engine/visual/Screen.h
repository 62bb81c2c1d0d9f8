#pragma once
// Screen: the size of the window's drawing area in pixels, for one world. Cameras turn viewport
// rectangles into pixels with it and the UI scales canvases by it. Headless it stays at its
// default 1280 x 720; the window sets the real size at start-up and on every resize.

#include "engine/scene/WorldService.h"

namespace engine {

class World;

class Screen final : public WorldService {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    // The world's screen, added on first use.
    static Screen& of(World& world);

    int width() const { return width_; }
    int height() const { return height_; }
    // A size below one pixel on either side is logged and ignored (a minimised window reports 0).
    void setSize(int width, int height);
    // Whether a keyboard comes with this screen: a desktop window says so when it opens; headless
    // (and on touch alone) there is none, so on-screen key hints stay hidden.
    bool hasKeyboard() const { return hasKeyboard_; }
    void setHasKeyboard(bool value) { hasKeyboard_ = value; }

private:
    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
    bool hasKeyboard_ = false;
};

}  // namespace engine
