#pragma once
// TextRenderer: draws text blocks through the UI batcher. Each (character, size) is rendered once by
// the font library into a glyph atlas page (1024 x 1024 texture) and reused from then on, so a
// score that changes every frame costs no new textures. When too many pages fill up (many sizes of
// Chinese text), all are dropped at the next frame start and refilled on demand.
//
// A caller that names its text (`cacheKey`, e.g. the Text component's handle) gets the placed
// glyphs kept: the next draw of an equal block through the same matrix reuses them without laying
// the text out again. Entries not drawn for a frame are dropped at the next frame start, and all
// of them when the atlas is refilled.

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
    void draw(UiBatcher& batcher, const TextBlock& block, const Matrix4* layoutToScreen = nullptr,
              std::uint64_t cacheKey = 0);
    // Draws the glyphs kept for `cacheKey` as they were last placed, for a caller that knows its
    // block and matrix are unchanged since; false (nothing drawn) when none are kept.
    bool redraw(UiBatcher& batcher, std::uint64_t cacheKey);
    TextLayoutResult measure(const TextBlock& block) { return layoutText(block, fonts_); }

    std::size_t cachedGlyphs() const { return glyphs_.size(); }
    std::size_t pages() const { return pages_.size(); }
    std::size_t cachedTexts() const { return cache_.size(); }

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
    static void addWhiteBlock(Page& page);

    struct CachedText {
        TextBlock block;
        bool transformed = false;
        Matrix4 layoutToScreen{1.0f};
        std::uint64_t lastFrame = 0;
        std::vector<std::vector<BatchVertex>> perPage;
    };
    void submit(UiBatcher& batcher, const std::vector<std::vector<BatchVertex>>& perPage);

    FontLibrary& fonts_;
    std::unordered_map<std::uint64_t, CachedText> cache_;
    std::uint64_t frame_ = 0;
    std::vector<std::unique_ptr<Page>> pages_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    bool full_ = false;
    std::vector<std::vector<BatchVertex>> perPage_;
};

}  // namespace engine
