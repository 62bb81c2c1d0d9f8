#include "engine/render/TextRenderer.h"

#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/UiBatcher.h"

namespace engine {

TextRenderer::TextRenderer(FontLibrary& fonts) : fonts_(fonts) {}
TextRenderer::~TextRenderer() = default;

namespace {

bool sameBlock(const TextBlock& a, const TextBlock& b) {
    if (a.rect.x != b.rect.x || a.rect.y != b.rect.y || a.rect.width != b.rect.width || a.rect.height != b.rect.height ||
        a.alignment != b.alignment || a.wrap != b.wrap || a.lineSpacing != b.lineSpacing || a.truncate != b.truncate ||
        a.runs.size() != b.runs.size())
        return false;
    for (std::size_t i = 0; i < a.runs.size(); ++i)
        if (a.runs[i].size != b.runs[i].size || !(a.runs[i].color == b.runs[i].color) || a.runs[i].text != b.runs[i].text)
            return false;
    return true;
}

}  // namespace

void TextRenderer::beginFrame() {
    ++frame_;
    std::erase_if(cache_, [this](const auto& entry) { return entry.second.lastFrame + 1 < frame_; });
    if (!full_) return;
    log::info("glyph atlas full: dropping every cached glyph");
    glyphs_.clear();
    pages_.clear();
    cache_.clear();
    full_ = false;
}

const TextRenderer::Glyph& TextRenderer::glyph(char32_t codepoint, int size) {
    const std::uint64_t key = (static_cast<std::uint64_t>(codepoint) << 16) | static_cast<std::uint64_t>(size & 0xFFFF);
    auto found = glyphs_.find(key);
    if (found != glyphs_.end()) return found->second;

    Glyph g;
    FontLibrary::GlyphBitmap bitmap = fonts_.renderGlyph(codepoint, size);
    if (bitmap.image.width > 0 && bitmap.image.height > 0) {
        std::optional<ShelfPacker::Slot> slot;
        if (!pages_.empty()) slot = pages_.back()->packer.insert(bitmap.image.width, bitmap.image.height);
        if (!slot && pages_.size() < kMaxPages) {
            pages_.push_back(std::make_unique<Page>(Page{GpuTexture(kPageSize, kPageSize), ShelfPacker(kPageSize, kPageSize)}));
            addWhiteBlock(*pages_.back());
            slot = pages_.back()->packer.insert(bitmap.image.width, bitmap.image.height);
        }
        if (!slot) {
            full_ = true;  // drawn blank this frame, re-cached next frame
            static Glyph blank;
            return blank;
        }
        const int w = bitmap.image.width, h = bitmap.image.height;
        std::vector<std::uint8_t> bottomUp(bitmap.image.pixels.size());
        const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
        for (int y = 0; y < h; ++y) {
            std::memcpy(bottomUp.data() + static_cast<std::size_t>(h - 1 - y) * rowBytes,
                        bitmap.image.pixels.data() + static_cast<std::size_t>(y) * rowBytes, rowBytes);
        }
        pages_.back()->texture.update(slot->x, slot->y, w, h, bottomUp.data());
        g = {static_cast<int>(pages_.size() - 1), slot->x, slot->y, w, h, bitmap.offsetX, bitmap.offsetY};
    }
    return glyphs_.emplace(key, g).first->second;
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

void TextRenderer::submit(UiBatcher& batcher, const std::vector<std::vector<BatchVertex>>& perPage) {
    for (std::size_t page = 0; page < perPage.size() && page < pages_.size(); ++page)
        batcher.drawTriangles(perPage[page], &pages_[page]->texture);
}

bool TextRenderer::redraw(UiBatcher& batcher, std::uint64_t cacheKey) {
    if (!fonts_.valid() || cacheKey == 0) return false;
    const auto found = cache_.find(cacheKey);
    if (found == cache_.end()) return false;
    found->second.lastFrame = frame_;
    submit(batcher, found->second.perPage);
    return true;
}

void TextRenderer::draw(UiBatcher& batcher, const TextBlock& block, const Matrix4* layoutToScreen,
                        std::uint64_t cacheKey) {
    if (!fonts_.valid()) return;
    if (cacheKey != 0) {
        auto found = cache_.find(cacheKey);
        if (found != cache_.end()) {
            CachedText& c = found->second;
            if (c.transformed == (layoutToScreen != nullptr) && (!layoutToScreen || c.layoutToScreen == *layoutToScreen) &&
                sameBlock(c.block, block)) {
                c.lastFrame = frame_;
                submit(batcher, c.perPage);
                return;
            }
        }
    }
    const bool wasFull = full_;
    const TextLayoutResult layout = layoutText(block, fonts_);
    perPage_.resize(pages_.size() + 1);
    for (auto& list : perPage_) list.clear();
    for (const PlacedGlyph& placed : layout.glyphs) {
        const Glyph& g = glyph(placed.codepoint, placed.size);
        if (g.page < 0) continue;
        if (perPage_.size() <= static_cast<std::size_t>(g.page)) perPage_.resize(static_cast<std::size_t>(g.page) + 1);
        // Whole pixels keep glyphs sharp: the atlas texels then land on screen pixels one to one.
        const float left = std::round(placed.pen.x) + static_cast<float>(g.offsetX);
        const float top = std::round(placed.pen.y) + static_cast<float>(g.offsetY);
        const RectF rect{left, top - static_cast<float>(g.height), static_cast<float>(g.width), static_cast<float>(g.height)};
        const float inv = 1.0f / static_cast<float>(kPageSize);
        const UvRect uv{static_cast<float>(g.x) * inv, static_cast<float>(g.y) * inv,
                        static_cast<float>(g.x + g.width) * inv, static_cast<float>(g.y + g.height) * inv};
        uigeometry::appendQuad(perPage_[static_cast<std::size_t>(g.page)], rect, uv, placed.color);
    }
    if (layoutToScreen)
        for (auto& list : perPage_)
            for (BatchVertex& v : list) v.position = Vector2(*layoutToScreen * Vector4(v.position, 0.0f, 1.0f));
    submit(batcher, perPage_);
    // A text with glyphs left blank because the atlas filled up is laid out again next time.
    if (cacheKey != 0 && (full_ || wasFull)) {
        cache_.erase(cacheKey);  // what is kept was placed from another block
    } else if (cacheKey != 0) {
        CachedText& c = cache_[cacheKey];
        c.block = block;
        c.transformed = layoutToScreen != nullptr;
        if (layoutToScreen) c.layoutToScreen = *layoutToScreen;
        c.lastFrame = frame_;
        c.perPage.resize(perPage_.size());
        for (std::size_t i = 0; i < perPage_.size(); ++i) c.perPage[i].assign(perPage_[i].begin(), perPage_[i].end());
    }
}

}  // namespace engine
