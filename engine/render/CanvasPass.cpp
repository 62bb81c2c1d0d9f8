/*
 * Sends the UI system's draw list to the batcher in list order, keeping the screen-space triangles
 * of each graphic so that an unchanged one is submitted again without being rebuilt. For each
 * item, draw chooses between particles, the kept triangles and a rebuild through drawImage or
 * drawText. A rebuild marks its entry as empty first and records the item's state only once the
 * triangles are complete. Images with a UI material take a separate path that hands uniforms to a
 * shader program, and particles are written anew each frame.
 */
#include "engine/render/CanvasPass.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/render/SpriteLookup.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/visual/Material.h"
#include "engine/visual/ParticleSystem.h"

namespace engine {
namespace {

// The screen-aligned box around a draw item's local rectangle.
RectF screenBox(const UiDrawItem& item) {
    const UiRect& r = item.localRect;
    const Vector2 corners[4] = {item.toScreen(r.min()), item.toScreen({r.x, r.yMax()}), item.toScreen(r.max()),
                                item.toScreen({r.xMax(), r.y})};
    // A rotation or a negative scale can make any corner the lowest, so the extremes are taken
    // over all four.
    Vector2 lo = corners[0], hi = corners[0];
    for (const Vector2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Scales the alpha instead of replacing it: a colour at 0.5 under an item alpha of 0.5 ends at
// 0.25.
Color withAlpha(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

Color times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Vector4 asVector(const Color& c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

// Picks one of two ways to lay text out. Upright text with an equal, positive scale is laid out
// directly in screen pixels. Other text is laid out in an unrotated space enlarged to its size on
// screen, and layoutToScreen then carries the result into place.
TextPlacement placeText(const UiDrawItem& item) {
    TextPlacement p;
    if (item.axisAligned && item.scale.x > 0.0f && item.scale.x == item.scale.y) {
        p.pixelScale = item.scale.y;
        p.rect = screenBox(item);
        p.drawable = true;
        return p;
    }
    const Matrix4 m = item.localToScreen();
    // Screen pixels per canvas unit upwards: what a font size in canvas units becomes.
    const float up = glm::length(Vector2(m[1]));
    // The inverse itself is not needed; the call only tells whether the matrix can be inverted.
    // Writing the test as !(up > 1e-4f) also turns away a NaN.
    Matrix4 unused;
    if (!(up > 1e-4f) || !uigeometry::invertPlanar(m, unused)) return p;  // edge-on or squashed flat
    const UiRect& r = item.localRect;
    p.screenAligned = false;
    p.pixelScale = up;
    // The rectangle grows by the same factor as the font size, so line breaks fall in the same
    // proportions. With up at 2, a 100 by 20 rectangle is laid out as 200 by 40.
    p.rect = {r.x * up, r.y * up, r.width * up, r.height * up};
    Matrix4 shrink(1.0f);
    shrink[0][0] = shrink[1][1] = 1.0f / up;
    // shrink is applied first and undoes the enlargement, so m receives plain canvas units again.
    p.layoutToScreen = m * shrink;
    p.drawable = true;
    return p;
}

CanvasPass::CanvasPass(RenderContext& context, SpriteLookup& sprites) : context_(context), sprites_(sprites) {}

// Tells whether the kept triangles still fit the item. Position and colour are baked into the
// vertices, so a change in either means a rebuild, not just a change of the graphic's version.
bool CanvasPass::Built::sameAs(const UiDrawItem& item) const {
    if (graphic != item.graphic.key() || version != item.graphicVersion || !(color == item.color) ||
        alpha != item.alpha || !(localRect == item.localRect) || axisAligned != item.axisAligned)
        return false;
    // An axis-aligned item is placed by scale and offset, another by its matrix, so only the
    // values in use are compared.
    return axisAligned ? scale == item.scale && offset == item.offset : matrix == item.matrix;
}

// Records the state that sameAs compares, so a field added to one must be added to the other. The
// material flag and the atlas generation are not set here; drawImage and drawText fill in those
// they need.
void CanvasPass::Built::keep(const UiDrawItem& item, bool text) {
    graphic = item.graphic.key();
    isText = text;
    version = item.graphicVersion;
    color = item.color;
    alpha = item.alpha;
    localRect = item.localRect;
    axisAligned = item.axisAligned;
    scale = item.scale;
    offset = item.offset;
    matrix = item.matrix;
}

void CanvasPass::draw(World& world) {
    drawn_ = 0;
    particleSystems_ = 0;
    const UiSystem* ui = world.findService<UiSystem>();
    if (!ui) return;
    world_ = &world;
    timeSeconds_ = static_cast<float>(world.time().unscaledTime);
    UiBatcher& batcher = context_.ui();
    const std::uint64_t atlas = context_.text().atlasGeneration();
    const std::vector<UiDrawItem>& list = ui->drawList();
    // Entries are matched by position in the list. When an item is inserted, the ones after it
    // meet another item's entry, fail sameAs and are rebuilt. A shorter list leaves the surplus
    // entries in place, with their memory.
    if (built_.size() < list.size()) built_.resize(list.size());
    // End-of-frame code runs between the UI pass and this one; unless it hid or destroyed a
    // graphic, an unchanged one needn't be looked at.
    const bool allLive = ui->listedGraphicsLive();
    for (std::size_t index = 0; index < list.size(); ++index) {
        const UiDrawItem& item = list[index];
        // An invisible item leaves its entry untouched, so it can be reused if the item returns
        // unchanged.
        if (item.alpha <= 0.0f) continue;
        const ParticleSystem* particles = nullptr;
        const Graphic* graphic = nullptr;
        Built& built = built_[index];
        // Kept text also depends on the glyph atlas: its texture coordinates point into it, so a
        // new generation makes them stale.
        const bool kept = !item.graphic.isNull() && built.sameAs(item) && (!built.isText || built.atlas == atlas);
        if (item.graphic.isNull()) {
            particles = item.particles.get();
            if (!particles || !particles->isActiveAndEnabled()) continue;
        } else if (!kept || !allLive || built.material) {
            // The graphic is resolved only when it has to be rebuilt, checked for being live or
            // asked for its material. For other kept items it stays null, which drawKept accepts.
            graphic = item.graphic.get();
            if (!graphic || !graphic->isActiveAndEnabled()) continue;
        }
        if (item.clipped) {
            const RectF clip{item.clipRect.x, item.clipRect.y, item.clipRect.width, item.clipRect.height};
            // Leaving here, before pushClip, keeps pushes and pops paired; nothing between the
            // push and the pop may skip the rest of the loop body.
            if (clip.empty()) continue;
            batcher.pushClip(clip);
        }
        if (particles) {
            drawParticles(item, *particles);
            ++particleSystems_;
        } else {
            if (kept) drawKept(item, graphic, built);
            else if (const auto* image = dynamic_cast<const Image*>(graphic)) drawImage(item, *image, built);
            else if (const auto* text = dynamic_cast<const Text*>(graphic)) drawText(item, *text, built);
            ++drawn_;
        }
        if (item.clipped) batcher.popClip();
    }
    world_ = nullptr;
}

// Submits an entry's triangles, both for an unchanged item and as the last step of drawImage. If
// the material is gone or its shader is not found, the image is drawn as plain textured triangles.
void CanvasPass::drawKept(const UiDrawItem& item, const Graphic* graphic, Built& built) {
    UiBatcher& batcher = context_.ui();
    if (built.material && graphic) {
        // The cast to Image holds because only drawImage sets the material flag, and drawText
        // clears it when it completes an entry.
        const UiMaterial* material = static_cast<const Image&>(*graphic).renderMaterial();
        UiShaderLibrary::Shader* shader = material ? shaders_.find(material->shaderName()) : nullptr;
        if (shader) {
            drawWithMaterial(item, *material, *shader, built.pieces.front());
            return;
        }
    }
    // Pieces from pieceCount on may still hold triangles of an earlier build and must not be
    // drawn.
    for (std::size_t i = 0; i < built.pieceCount; ++i) {
        Piece& piece = built.pieces[i];
        if (!piece.vertices.empty())
            piece.placed = batcher.drawTriangles(piece.vertices, piece.texture, false, &piece.placed);
    }
}

void CanvasPass::drawImage(const UiDrawItem& item, const Image& image, Built& built) {
    // Zero marks the entry as holding nothing reusable. If the method returns early, the next draw
    // comes back here instead of submitting old triangles.
    built.graphic = 0;
    const Color color = withAlpha(item.color, item.alpha);
    if (color.a <= 0.0f) return;

    const GpuTexture* texture = nullptr;
    // buildMesh gives texture coordinates within the sprite's declared area of its texture; they
    // are moved into the area the sprite really covers of the loaded picture.
    UiRect declared{0, 0, 1, 1};
    UvRect actual;
    if (const Sprite* sprite = image.sprite().get()) {
        const SpriteLookup::Picture picture = sprites_.of(*sprite);
        texture = picture.texture;
        actual = picture.uv;
        declared = sprite->uvRect();
        // A declared area without width or height would make the division below fail, so the whole
        // texture stands in for it.
        if (declared.width == 0.0f || declared.height == 0.0f) declared = {0, 0, 1, 1};
    }
    local_.clear();
    image.buildMesh(local_, item.localRect);
    built.pieceCount = 1;
    Piece& piece = built.pieces.front();
    piece.texture = texture;
    // The vertices are about to be replaced, so the placement from the previous draw no longer
    // describes them.
    piece.placed = {};
    piece.vertices.clear();
    piece.vertices.reserve(local_.size());
    for (const UiVertex& v : local_) {
        // f is the position within the declared area, from 0 to 1. If that area starts at u 0.5
        // and is 0.5 wide, a vertex at 0.75 has f.x = 0.5 and lands halfway between u0 and u1.
        const Vector2 f = (v.uv - declared.min()) / declared.size();
        const Vector2 uv{actual.u0 + (actual.u1 - actual.u0) * f.x, actual.v0 + (actual.v1 - actual.v0) * f.y};
        piece.vertices.push_back({item.toScreen(v.position), uv, color});
    }
    built.keep(item, false);
    // Only the presence of a material is kept. drawKept fetches the material on each draw, so
    // changed properties show without a rebuild of the triangles.
    built.material = image.renderMaterial() != nullptr;
    drawKept(item, &image, built);
}

// Draws one image with its material's shader. The vertices are already in screen pixels, so the
// shader gets matrices leading back to the image's rectangle and to the canvas.
void CanvasPass::drawWithMaterial(const UiDrawItem& item, const UiMaterial& material, UiShaderLibrary::Shader& shader,
                                  Piece& piece) {
    const Matrix4 localToScreen = item.localToScreen();
    Matrix4 screenToLocal;
    const UiRect& r = item.localRect;
    // Nothing is drawn for an empty rectangle, which would divide by zero below, or for a
    // transform that cannot be inverted.
    if (r.width <= 0.0f || r.height <= 0.0f || !uigeometry::invertPlanar(localToScreen, screenToLocal)) return;
    Matrix4 toUnit(1.0f);  // local rect to 0..1
    toUnit[0][0] = 1.0f / r.width;
    toUnit[1][1] = 1.0f / r.height;
    // For a rectangle with x = -50 and width 100 the shift is 0.5, so local x 0 maps to 0.5 and
    // the right edge at 50 maps to 1.
    toUnit[3] = Vector4(-r.x / r.width, -r.y / r.height, 0.0f, 1.0f);
    const Matrix4 screenToRect = toUnit * screenToLocal;
    // The length of a matrix column is the number of pixels per local unit along that axis, which
    // stays correct under rotation.
    const Vector2 rectPixels(r.width * glm::length(Vector2(localToScreen[0])),
                             r.height * glm::length(Vector2(localToScreen[1])));

    // The root canvas's own space: its transform maps canvas units to UI world space, which is
    // screen pixels.
    Matrix4 screenToCanvas(1.0f);
    // The size of one screen pixel in canvas units: 0.5 when the canvas is scaled by 2. Without a
    // canvas, screen and canvas space are taken as the same.
    float canvasPixel = 1.0f;
    if (const Canvas* canvas = item.canvas.get()) {
        const Matrix4 canvasToScreen = canvas->transform().localToWorldMatrix();
        if (!uigeometry::invertPlanar(canvasToScreen, screenToCanvas)) return;
        const float pixelsPerUnit = glm::length(Vector2(canvasToScreen[0]));
        canvasPixel = pixelsPerUnit > 0.0f ? 1.0f / pixelsPerUnit : 1.0f;
    }

    // The batcher sets these when it draws, at the end of the frame: the values are taken now.
    struct Value {
        std::string name;
        bool isFloat = false;
        Vector4 value{0.0f};
    };
    std::vector<Value> values;
    values.reserve(shader.properties.size());
    // Every uniform the shader reads gets a value each draw: GL keeps a program's uniforms from
    // the last image drawn with it, which must not leak into an image that leaves one out.
    for (const UiShaderLibrary::Property& p : shader.properties) {
        const auto it = material.properties().find(std::string_view(p.name));
        const Color* color = it != material.properties().end() ? std::get_if<Color>(&it->second) : nullptr;
        // A float travels in the same Vector4 as the other values, and the lambda reads it back
        // from x.
        if (p.isFloat) values.push_back({p.name, true, Vector4(material.getFloat(p.name, p.fallback.x))});
        else if (color) values.push_back({p.name, false, asVector(*color)});  // colours and vectors are both vec4
        else values.push_back({p.name, false, material.getVector(p.name, p.fallback)});
    }
    std::vector<std::string> textures;  // uniform name, then texture name
    for (const auto& [name, value] : material.properties()) {
        const auto* tex = std::get_if<std::shared_ptr<const Texture>>(&value);
        // Each texture adds two strings, so the limit of 14 allows seven textures, bound to units
        // 1 to 7. Properties of other types and null textures are passed over.
        if (!tex || !*tex || textures.size() >= 14) continue;
        textures.push_back(name);
        textures.push_back((*tex)->name());
    }
    // Copied to a local so that the lambda holds this draw's value; naming the member would
    // capture this and read it later.
    const float time = timeSeconds_;
    // The lambda holds the cache by reference, so the cache must outlive the batcher's deferred
    // draw.
    TextureCache& cache = context_.textures();
    piece.placed = context_.ui().drawWithProgram(
        piece.vertices, piece.texture, shader.program,
        [=, values = std::move(values), textures = std::move(textures), &cache](ShaderProgram& program) {
            program.set("uScreenToCanvas", screenToCanvas);
            program.set("uScreenToRect", screenToRect);
            program.set("uRectPixels", rectPixels);
            program.set("uCanvasPixel", canvasPixel);
            program.set("uTime", time);
            for (const Value& v : values) {
                if (v.isFloat) program.set(v.name.c_str(), v.value.x);
                else program.set(v.name.c_str(), v.value);
            }
            int unit = 1;
            for (std::size_t i = 0; i + 1 < textures.size(); i += 2) {
                // Textures are looked up by name at this point, so the material's texture objects
                // need not live until the batch is drawn.
                cache.named(textures[i + 1]).bind(unit);
                program.set(textures[i].c_str(), unit++);
            }
        },
        &piece.placed);
}

// Works in two steps. The shape is reused while the strings, rounded sizes, lines and relevant
// limits stay the same, and the quads are then built from it for the current position. Text that
// only moves or changes colour therefore skips the shaping.
void CanvasPass::drawText(const UiDrawItem& item, const Text& text, Built& built) {
    TextRenderer& glyphs = context_.text();
    UiBatcher& batcher = context_.ui();
    built.graphic = 0;
    const TextPlacement place = placeText(item);
    if (!place.drawable) return;
    const std::vector<TextRun>& runs = text.runs();
    if (runs.empty()) return;
    const bool wrap = text.horizontalOverflow() == Text::HorizontalOverflow::Wrap;
    const bool truncate = text.verticalOverflow() == Text::VerticalOverflow::Truncate;
    const float lineSpacing = text.lineSpacing();
    if (!built.shaped) built.shaped = std::make_unique<Shaped>();
    Shaped& kept = *built.shaped;
    const auto sizeOf = [&](const TextRun& run) {
        // Rounds to whole pixels, at least 1: size 14 at scale 1.5 gives 21. Scale changes too
        // small to alter the rounded size keep the shape.
        return std::max(1, static_cast<int>(std::lround(static_cast<float>(run.fontSize) * place.pixelScale)));
    };
    // The width matters only to wrapped text and the height only to truncated text, so other text
    // can change its rectangle without being shaped again.
    bool same = kept.runs.size() == runs.size() && kept.wrap == wrap && kept.truncate == truncate &&
                kept.lineSpacing == lineSpacing && (!wrap || kept.width == place.rect.width) &&
                (!truncate || kept.height == place.rect.height);
    // Testing same first means the kept runs are indexed only when both lists have equal length.
    for (std::size_t i = 0; same && i < runs.size(); ++i)
        same = kept.runs[i].line == runs[i].line && kept.runs[i].size == sizeOf(runs[i]) && kept.runs[i].text == runs[i].text;
    if (same) {
        // Only the colours can differ: each character takes its run's.
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const Color color = withAlpha(runs[i].color, item.alpha);
            if (kept.colors[i] == color) continue;
            kept.colors[i] = color;
            for (TextShape::Character& c : kept.shape.laid)
                if (c.run == i) c.color = color;
        }
    } else {
        // The pass's own block, refilled (every field is set below): its runs keep their strings'
        // memory from text to text.
        TextBlock& block = block_;
        block.runs.resize(runs.size());
        kept.runs.resize(runs.size());
        kept.colors.resize(runs.size());
        int line = 0;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const TextRun& run = runs[i];
            TextSpan& span = block.runs[i];
            span.text.clear();
            // The runs carry their hard line; the layout wants the breaks back in the text.
            for (; line < run.line; ++line) span.text.push_back('\n');
            span.text += run.text;
            span.color = withAlpha(run.color, item.alpha);
            span.size = sizeOf(run);
            kept.runs[i].text = run.text;
            kept.runs[i].line = run.line;
            kept.runs[i].size = span.size;
            kept.colors[i] = span.color;
        }
        block.rect = place.rect;
        block.wrap = wrap;
        block.truncate = truncate;
        block.lineSpacing = lineSpacing;
        kept.wrap = wrap;
        kept.truncate = truncate;
        kept.lineSpacing = lineSpacing;
        kept.width = place.rect.width;
        kept.height = place.rect.height;
        glyphs.shape(block, kept.shape);
    }
    // The clamp keeps the cast within the values 0 to 8.
    const auto alignment = static_cast<TextAlign>(std::clamp(static_cast<int>(text.alignment()), 0, 8));
    // With glyphs left blank (the atlas is full until the next frame starts) the quads are drawn
    // but not kept: the text is laid out again once the atlas has been refilled.
    const bool complete = glyphs.build(kept.shape, place.rect, alignment,
                                       place.screenAligned ? nullptr : &place.layoutToScreen, glyphs_);
    built.pieceCount = 0;
    for (std::size_t page = 0; page < glyphs_.size(); ++page) {
        // A piece has a single texture, so each atlas page with quads gets its own. The last test
        // keeps pieceCount within the array.
        if (glyphs_[page].empty() || !glyphs.page(page) || built.pieceCount == built.pieces.size()) continue;
        Piece& piece = built.pieces[built.pieceCount++];
        piece.texture = glyphs.page(page);
        // Swapping avoids a copy and leaves the piece's former buffer in glyphs_ for later text.
        piece.vertices.swap(glyphs_[page]);
        piece.placed = batcher.drawTriangles(piece.vertices, piece.texture);
    }
    if (!complete) return;
    built.keep(item, true);
    built.material = false;
    // Read after the quads are built, so the entry carries the generation current at that point,
    // not the one draw read before its loop.
    built.atlas = glyphs.atlasGeneration();
}

// Draws one particle system as screen-aligned squares. Nothing is kept between frames; screen_ is
// only working memory that successive systems refill.
void CanvasPass::drawParticles(const UiDrawItem& item, const ParticleSystem& system) {
    if (system.particles().empty()) return;
    const Material* material = system.drawMaterial();
    const GpuTexture* texture = nullptr;
    bool additive = false;
    Color base = system.startColor;
    if (material) {
        if (const TextureRef ref = material->mainTexture(); !ref.empty()) texture = &context_.textures().named(ref.name);
        // Blending is chosen by a case-sensitive search of the shader's name, so the word may
        // stand anywhere in it.
        additive = std::string_view(material->shader()).find("Additive") != std::string_view::npos;
        base = times(base, material->mainColor());
    }
    // Without a material, or with one that names no main texture, the context's disc is used.
    if (!texture) texture = &context_.particleDisc();
    base.a *= item.alpha;
    // Positions are UI world space (screen pixels); the size follows the emitter's scale, which
    // includes the canvas's, so an effect made for the reference resolution keeps its proportions.
    const Vector3 scale = system.transform().lossyScale();
    // The larger axis decides, so particles stay square under uneven scale, and the absolute
    // values allow for mirroring. A startSize of 10 with scale (2, 1) gives a half size of 10.
    const float half = system.startSize * std::max(std::abs(scale.x), std::abs(scale.y)) * 0.5f;
    if (!(half > 0.0f)) return;
    // Particles move every frame: their squares are written afresh, two triangles each, as
    // uigeometry::appendQuad lays them out, straight into place.
    screen_.resize(system.particles().size() * 6);
    std::size_t used = 0;
    for (const Particle& p : system.particles()) {
        const Color c = withAlpha(base, system.strength(p));
        // Faded particles take no room in the buffer, since used advances only after a square is
        // written.
        if (c.a <= 0.0f) continue;
        const float x0 = p.position.x - half, y0 = p.position.y - half, x1 = x0 + half * 2.0f, y1 = y0 + half * 2.0f;
        const BatchVertex a{{x0, y0}, {0, 0}, c}, b{{x1, y0}, {1, 0}, c}, d{{x1, y1}, {1, 1}, c}, e{{x0, y1}, {0, 1}, c};
        BatchVertex* out = screen_.data() + used;
        out[0] = a;
        out[1] = b;
        out[2] = d;
        out[3] = a;
        out[4] = d;
        out[5] = e;
        used += 6;
    }
    // Cuts off the space reserved for skipped particles, which would otherwise be drawn with old
    // contents: three particles with one faded shrink 18 vertices to 12.
    screen_.resize(used);
    context_.ui().drawTriangles(screen_, texture, additive);
}

}  // namespace engine
