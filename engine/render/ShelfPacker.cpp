/*
 * Hands out positions from three running numbers: the shelf's bottom, its tallest entry and the
 * next free x.
 */
#include "engine/render/ShelfPacker.h"

#include <algorithm>

namespace engine {

ShelfPacker::ShelfPacker(int width, int height, int padding) : width_(width), height_(height), padding_(padding) {}

void ShelfPacker::clear() { shelfY_ = shelfHeight_ = cursorX_ = 0; }

std::optional<ShelfPacker::Slot> ShelfPacker::insert(int width, int height) {
    // Padding is added on the right and top: on a page 10 wide with padding 1, 4x4 entries land at
    // x 0 and 5, and a third opens a shelf at y 5.
    const int w = width + padding_, h = height + padding_;
    if (w > width_ || h > height_ || width < 0 || height < 0) return std::nullopt;
    if (cursorX_ + w > width_) {  // next shelf
        shelfY_ += shelfHeight_;
        shelfHeight_ = 0;
        cursorX_ = 0;
    }
    if (shelfY_ + h > height_) return std::nullopt;
    const Slot slot{cursorX_, shelfY_};
    cursorX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
    return slot;
}

}  // namespace engine
