/*
 * Turns laid-out text into textured quads grouped by atlas page, rendering missing glyphs into the
 * newest page on the way. Both forms of build() fill layout_ and pass it to makeQuads(), which
 * asks glyph() for each character; draw() then hands the lists to the batcher with the page
 * textures. When no room is left, full_ stays set until beginFrame() empties the atlas and its
 * look-ups together, so beginFrame() must come before the frame's first quads.
 */
#include "engine/render/TextRenderer.h"

#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/UiBatcher.h"

namespace engine {

TextRenderer::TextRenderer(FontLibrary& fonts) : fonts_(fonts) {}
TextRenderer::~TextRenderer() = default;

void TextRenderer::beginFrame() {
    if (!full_) return;
    log::info("glyph atlas full: dropping every cached glyph");
    glyphs_.clear();
    // These entries point into glyphs_, so they must go with it: a key left behind would match and
    // return a dangling pointer.
    recent_.fill(Recent{});
    pages_.clear();
    full_ = false;
    ++generation_;
}

// Tries recent_, then the map, and only then renders. The reference holds until the atlas is
// dropped, as an unordered_map does not move its elements when it grows.
const TextRenderer::Glyph& TextRenderer::glyph(char32_t codepoint, int size) {
    // 'A' (0x41) at size 24 (0x18) gives 0x410018. The key uses at most 48 bits, so it cannot
    // equal the all-ones key of an empty Recent.
    const std::uint64_t key = (static_cast<std::uint64_t>(codepoint) << 16) | static_cast<std::uint64_t>(size & 0xFFFF);
    // The top 8 bits of the product index the 256 entries, so the shift and the array size must
    // change together. Two glyphs sharing an entry just replace each other.
    Recent& recent = recent_[static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 56)];
    if (recent.key == key) return *recent.glyph;
    auto found = glyphs_.find(key);
    if (found != glyphs_.end()) {
        recent = {key, &found->second};
        return found->second;
    }

    Glyph g;
    FontLibrary::GlyphBitmap bitmap = fonts_.renderGlyph(codepoint, size);
    // A bitmap without pixels keeps page -1 and is still cached below, so it is not rendered
    // again.
    if (bitmap.image.width > 0 && bitmap.image.height > 0) {
        std::optional<ShelfPacker::Slot> slot;
        // Only the newest page is tried; gaps left on older pages stay unused.
        if (!pages_.empty()) slot = pages_.back()->packer.insert(bitmap.image.width, bitmap.image.height);
        if (!slot && pages_.size() < kMaxPages) {
            pages_.push_back(std::make_unique<Page>(Page{GpuTexture(kPageSize, kPageSize), ShelfPacker(kPageSize, kPageSize)}));
            addWhiteBlock(*pages_.back());
            slot = pages_.back()->packer.insert(bitmap.image.width, bitmap.image.height);
        }
        if (!slot) {
            full_ = true;  // drawn blank this frame, re-cached next frame
            // Left out of both look-ups, so a later request tries again instead of finding a
            // blank.
            static Glyph blank;
            return blank;
        }
        const int w = bitmap.image.width, h = bitmap.image.height;
        // Rows are flipped because GL takes the first row as the bottom one: with h = 3, rows 0,
        // 1, 2 go to 2, 1, 0.
        std::vector<std::uint8_t> bottomUp(bitmap.image.pixels.size());
        const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
        for (int y = 0; y < h; ++y) {
            std::memcpy(bottomUp.data() + static_cast<std::size_t>(h - 1 - y) * rowBytes,
                        bitmap.image.pixels.data() + static_cast<std::size_t>(y) * rowBytes, rowBytes);
        }
        pages_.back()->texture.update(slot->x, slot->y, w, h, bottomUp.data());
        g = {static_cast<int>(pages_.size() - 1), slot->x, slot->y, w, h, bitmap.offsetX, bitmap.offsetY};
    }
    const Glyph& made = glyphs_.emplace(key, g).first->second;
    recent = {key, &made};
    return made;
}

void TextRenderer::addWhiteBlock(Page& page) {
    // 4 x 4 so linear filtering at its centre sees nothing but white.
    constexpr int kBlock = 4;
    const std::optional<ShelfPacker::Slot> slot = page.packer.insert(kBlock, kBlock);
    if (!slot) return;
    const std::vector<std::uint8_t> white(kBlock * kBlock * 4, 255);
    page.texture.update(slot->x, slot->y, kBlock, kBlock, white.data());
    const float inv = 1.0f / static_cast<float>(kPageSize);
    page.texture.setWhiteTexel({(static_cast<float>(slot->x) + kBlock * 0.5f) * inv,
                                (static_cast<float>(slot->y) + kBlock * 0.5f) * inv});
}

bool TextRenderer::build(const TextBlock& block, const Matrix4* layoutToScreen,
                         std::vector<std::vector<BatchVertex>>& perPage) {
    for (auto& list : perPage) list.clear();
    if (!fonts_.valid()) return true;
    layoutText(block, fonts_, layout_);
    return makeQuads(layoutToScreen, perPage);
}

void TextRenderer::shape(const TextBlock& block, TextShape& shape) {
    if (fonts_.valid()) {
        shapeText(block, fonts_, shape);
        return;
    }
    shape.laid.clear();
    shape.lines.clear();
    shape.width = shape.height = 0.0f;
}

bool TextRenderer::build(const TextShape& shape, const RectF& rect, TextAlign alignment, const Matrix4* layoutToScreen,
                         std::vector<std::vector<BatchVertex>>& perPage) {
    for (auto& list : perPage) list.clear();
    if (!fonts_.valid()) return true;
    placeShape(shape, rect, alignment, layout_);
    return makeQuads(layoutToScreen, perPage);
}

bool TextRenderer::makeQuads(const Matrix4* layoutToScreen, std::vector<std::vector<BatchVertex>>& perPage) {
    // One list more than there are pages, since glyph() may open a page during the loop; the
    // resize inside covers further ones.
    perPage.resize(pages_.size() + 1);
    for (const PlacedGlyph& placed : layout_.glyphs) {
        const Glyph& g = glyph(placed.codepoint, placed.size);
        if (g.page < 0) continue;
        if (perPage.size() <= static_cast<std::size_t>(g.page)) perPage.resize(static_cast<std::size_t>(g.page) + 1);
        // Whole pixels keep glyphs sharp: the atlas texels then land on screen pixels one to one.
        const float left = std::round(placed.pen.x) + static_cast<float>(g.offsetX);
        // The pen is on the baseline and offsetY leads up to the bitmap's top: pen.y 100.4,
        // offsetY 18 and height 20 give top 118 and bottom 98.
        const float top = std::round(placed.pen.y) + static_cast<float>(g.offsetY);
        const RectF rect{left, top - static_cast<float>(g.height), static_cast<float>(g.width), static_cast<float>(g.height)};
        const float inv = 1.0f / static_cast<float>(kPageSize);
        const UvRect uv{static_cast<float>(g.x) * inv, static_cast<float>(g.y) * inv,
                        static_cast<float>(g.x + g.width) * inv, static_cast<float>(g.y + g.height) * inv};
        uigeometry::appendQuad(perPage[static_cast<std::size_t>(g.page)], rect, uv, placed.color);
    }
    if (layoutToScreen)
        for (auto& list : perPage)
            for (BatchVertex& v : list) v.position = Vector2(*layoutToScreen * Vector4(v.position, 0.0f, 1.0f));
    // full_ lasts for the rest of the frame, so later builds also return false, even if their own
    // glyphs were all found.
    return !full_;
}

void TextRenderer::draw(UiBatcher& batcher, const TextBlock& block, const Matrix4* layoutToScreen) {
    if (!fonts_.valid()) return;
    build(block, layoutToScreen, perPage_);
    for (std::size_t page = 0; page < perPage_.size() && page < pages_.size(); ++page)
        batcher.drawTriangles(perPage_[page], &pages_[page]->texture);
}

}  // namespace engine
