#pragma once
// CanvasPass: the UI part of a frame, drawn from the UI system's draw list (every canvas in draw
// order, back to front, as laid out after this frame's late update). Images draw the triangles
// they build (plain, sliced, filled along an edge or round the centre) with their sprite's texture
// area, through their whole transform (rotation, scale), and with their material's shader when it
// names one (guide masks, shine, outline: see UiShaderLibrary). Texts are laid out from their
// style runs (rich-text colours, sizes, line breaks) with the UI font at the canvas's scale; a
// text under a rotation or an uneven scale is laid out in its own plane and carried to the screen
// with its image. Particle systems under a canvas draw their particles as soft squares at their
// place in the draw order. Masks and scroll views scissor what lies below them; canvas-group
// alpha multiplies every colour.
//
// What each image and text built is kept per place in the draw list, with what it was built
// from (the graphic's version and colour as the draw list gives them, rect, transform, group
// alpha, glyph atlas): a frame that changes none of these hands the kept vertices to the batcher
// without building them, with where the batcher put them last frame, so a run of unchanged
// graphics stays where it lay in the batcher's vertex list (and its GL buffer) instead of being
// copied there again. A new sprite or material is a new version. While no graphic was hidden or
// destroyed since the list was made, an unchanged graphic is not even read: the pass walks only
// the list and what it kept, which a frame's 3D drawing has pushed out of the cache.
//
// Not drawn yet: bold and italic runs, and fonts other than the UI font. Called by the SDL front
// end between RenderContext::beginUi and endUi.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderContext.h"
#include "engine/render/UiShaderLibrary.h"
#include "engine/ui/Image.h"

namespace engine {

class ParticleSystem;
class SpriteLookup;
class Text;
class World;
struct UiDrawItem;

// Where a text is laid out and how it reaches the screen. `screenAligned`: the item is only
// moved and evenly scaled, so the text is laid out straight in screen pixels (`rect`, whole-pixel
// sharp). Otherwise it is laid out in its own plane at `pixelScale` screen pixels per canvas unit
// (the item's upward scale, so glyphs are rasterised at the size they show) and `layoutToScreen`
// carries it to the screen. `drawable` is false when the text would be squashed to nothing.
struct TextPlacement {
    bool drawable = false;
    bool screenAligned = true;
    float pixelScale = 1.0f;
    RectF rect;
    Matrix4 layoutToScreen{1.0f};
};
TextPlacement placeText(const UiDrawItem& item);

class CanvasPass {
public:
    CanvasPass(RenderContext& context, SpriteLookup& sprites);

    void draw(World& world);
    // What the last frame drew: graphics (images and texts) and particle systems.
    int graphicsDrawn() const { return drawn_; }
    int particleSystemsDrawn() const { return particleSystems_; }

private:
    // Triangles drawn with one texture (an image's, or one glyph atlas page of a text), and
    // where the batcher put them last.
    struct Piece {
        const GpuTexture* texture = nullptr;
        std::vector<BatchVertex> vertices;
        UiBatcher::Placement placed;
    };
    // A text's shape (its characters measured and broken into lines) and what it was made from:
    // a text that moves, fades or turns with its string, sizes and box unchanged (a floating
    // number) is placed again from it, to the same pixels a fresh layout would give.
    struct Shaped {
        struct Run {
            std::string text;
            int line = 0;
            int size = 0;
        };
        std::vector<Run> runs;
        std::vector<Color> colors;  // each run's, with the alpha, as written into the shape
        bool wrap = false, truncate = false;
        float lineSpacing = 1.0f;
        float width = 0.0f, height = 0.0f;  // of the layout rect; read only when wrapping / truncating
        TextShape shape;
    };
    // What one place of the draw list built last time, and from what. What a frame that reuses
    // it reads comes first.
    struct Built {
        std::uint64_t graphic = 0;  // handle key; 0: nothing kept
        std::uint32_t version = 0;
        bool isText = false;
        bool axisAligned = true;
        bool material = false;  // images: drawn with their renderMaterial()
        Color color;
        float alpha = 1.0f;
        UiRect localRect;
        Vector2 scale{1.0f}, offset{0.0f};
        std::uint64_t atlas = 0;   // texts: the glyph atlas generation the quads point into
        std::size_t pieceCount = 0;
        // Screen-space triangles: images have one piece, texts one per atlas page they use. Held
        // here rather than on the heap, so a frame that reuses them reads the list in order.
        std::array<Piece, TextRenderer::kMaxPages> pieces;
        Matrix4 matrix{1.0f};
        // Texts: the lines last laid out and what they were laid out from (see Shaped).
        std::unique_ptr<Shaped> shaped;
        // The image's place in the draw list was kept for the same graphic at the same version,
        // transform, colour and group alpha.
        bool sameAs(const UiDrawItem& item) const;
        void keep(const UiDrawItem& item, bool text);
    };

    // Draws what `built` holds for `item`; `graphic` is needed (non-null) only for an image drawn
    // with a material.
    void drawKept(const UiDrawItem& item, const Graphic* graphic, Built& built);
    void drawImage(const UiDrawItem& item, const Image& image, Built& built);
    void drawWithMaterial(const UiDrawItem& item, const UiMaterial& material, UiShaderLibrary::Shader& shader,
                          Piece& piece);
    void drawText(const UiDrawItem& item, const Text& text, Built& built);
    void drawParticles(const UiDrawItem& item, const ParticleSystem& particles);

    RenderContext& context_;
    SpriteLookup& sprites_;
    UiShaderLibrary shaders_;
    World* world_ = nullptr;  // during draw() only
    float timeSeconds_ = 0.0f;
    std::vector<UiVertex> local_;
    std::vector<BatchVertex> screen_;
    std::vector<std::vector<BatchVertex>> glyphs_;  // a text's quads by atlas page, while built
    TextBlock block_;                               // drawText's, kept for its memory
    std::vector<Built> built_;  // by place in the draw list
    int drawn_ = 0;
    int particleSystems_ = 0;
};

}  // namespace engine
