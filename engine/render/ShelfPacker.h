#pragma once
// ShelfPacker: places small rectangles (glyph bitmaps) into a fixed-size page, row by row: each
// rectangle goes on the current shelf if it fits, else a new shelf opens above the tallest one so
// far. Wastes some space but is fast and simple, which suits glyphs of a few sizes. Pure
// arithmetic; the glyph atlas owns the texture.

#include <optional>

namespace engine {

class ShelfPacker {
public:
    struct Slot {
        int x, y;  // bottom-left corner in the page
    };

    ShelfPacker(int width, int height, int padding = 1);

    // Nothing when the page has no room left for it.
    std::optional<Slot> insert(int width, int height);
    void clear();

private:
    int width_, height_, padding_;
    int shelfY_ = 0, shelfHeight_ = 0, cursorX_ = 0;
};

}  // namespace engine
