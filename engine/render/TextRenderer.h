#pragma once
// TextRenderer: draws text blocks through the UI batcher. Each (character, size) is rendered once by
// the font library into a glyph atlas page (1024 x 1024 texture) and reused from then on, so a
// score that changes every frame costs no new textures. When too many pages fill up (many sizes of
// Chinese text), all are dropped at the next frame start and refilled on demand.
//
// A caller that keeps a text's glyph quads from frame to frame (the canvas pass) builds them with
// build(), draws them itself with page()'s textures and builds them again once atlasGeneration()
// moves on.

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/ShelfPacker.h"
#include "engine/render/TextLayout.h"
#include "engine/render/GpuTexture.h"

namespace engine {

class UiBatcher;

class TextRenderer {
public:
    explicit TextRenderer(FontLibrary& fonts);
    ~TextRenderer();

    void beginFrame();  // call before any draw of the frame
    // Without `layoutToScreen` the block's rect is in screen pixels. With it the block is laid out
    // in its own plane (pixel-sized units) and every glyph corner is carried to the screen by the
    // matrix, so a text can turn, lean or narrow with the image it sits on.
    void draw(UiBatcher& batcher, const TextBlock& block, const Matrix4* layoutToScreen = nullptr);
    // Lays the block out into glyph quads as draw() does, without drawing them: `perPage[i]`
    // holds the triangles to draw with page(i). False when the atlas ran out of room and glyphs
    // were left blank: such quads are for this frame only.
    bool build(const TextBlock& block, const Matrix4* layoutToScreen, std::vector<std::vector<BatchVertex>>& perPage);
    // The same in two steps, for a caller that keeps a text's shape while the text only moves
    // (see TextShape): shape() measures and breaks the block with the UI font; the second build()
    // places a shape in `rect` by `alignment` and makes its quads as the first one would.
    void shape(const TextBlock& block, TextShape& shape);
    bool build(const TextShape& shape, const RectF& rect, TextAlign alignment, const Matrix4* layoutToScreen,
               std::vector<std::vector<BatchVertex>>& perPage);
    // An atlas page's texture; null past the last page.
    const GpuTexture* page(std::size_t index) const {
        return index < pages_.size() ? &pages_[index]->texture : nullptr;
    }
    // Grows each time the atlas is dropped to be refilled: quads built before point at glyphs
    // that are gone, on pages that may be gone too.
    std::uint64_t atlasGeneration() const { return generation_; }
    TextLayoutResult measure(const TextBlock& block) { return layoutText(block, fonts_); }

    std::size_t cachedGlyphs() const { return glyphs_.size(); }
    std::size_t pages() const { return pages_.size(); }

    static constexpr int kPageSize = 1024;
    static constexpr std::size_t kMaxPages = 4;

private:
    struct Glyph {
        int page = -1;         // -1: blank glyph, nothing to draw
        int x = 0, y = 0, width = 0, height = 0;
        int offsetX = 0, offsetY = 0;
    };
    struct Page {
        GpuTexture texture;
        ShelfPacker packer;
    };
    const Glyph& glyph(char32_t codepoint, int size);
    // layout_'s glyphs into quads by page.
    bool makeQuads(const Matrix4* layoutToScreen, std::vector<std::vector<BatchVertex>>& perPage);
    static void addWhiteBlock(Page& page);


    FontLibrary& fonts_;
    std::vector<std::unique_ptr<Page>> pages_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    // The glyphs last found, by a hash of their (character, size): texts ask for the same few
    // again every frame, and a hit here costs no look-up in the map (whose entries stay put until
    // the atlas is dropped, when this is emptied too).
    struct Recent {
        std::uint64_t key = ~std::uint64_t{0};
        const Glyph* glyph = nullptr;
    };
    std::array<Recent, 256> recent_;
    bool full_ = false;
    std::uint64_t generation_ = 1;
    std::vector<std::vector<BatchVertex>> perPage_;
    TextLayoutResult layout_;  // build()'s, kept for its memory
};

}  // namespace engine
