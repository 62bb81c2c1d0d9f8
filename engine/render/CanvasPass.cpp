#include "engine/render/CanvasPass.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SpriteLookup.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// The screen-aligned box around a draw item's local rectangle.
RectF screenBox(const UiDrawItem& item) {
    const UiRect& r = item.localRect;
    const Vector2 corners[4] = {item.toScreen(r.min()), item.toScreen({r.x, r.yMax()}), item.toScreen(r.max()),
                                item.toScreen({r.xMax(), r.y})};
    Vector2 lo = corners[0], hi = corners[0];
    for (const Vector2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Screen pixels per canvas unit upwards: what a font size in canvas units becomes.
float verticalScale(const UiDrawItem& item) {
    if (item.axisAligned) return std::abs(item.scale.y);
    return glm::length(Vector2(item.matrix[1]));
}

Color withAlpha(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

}  // namespace

CanvasPass::CanvasPass(RenderContext& context, SpriteLookup& sprites) : context_(context), sprites_(sprites) {}

void CanvasPass::draw(World& world) {
    drawn_ = 0;
    const UiSystem* ui = world.findService<UiSystem>();
    if (!ui) return;
    UiBatcher& batcher = context_.ui();
    for (const UiDrawItem& item : ui->drawList()) {
        const Graphic* graphic = item.graphic.get();
        if (!graphic || !graphic->isActiveAndEnabled() || item.alpha <= 0.0f) continue;
        if (item.clipped) {
            const RectF clip{item.clipRect.x, item.clipRect.y, item.clipRect.width, item.clipRect.height};
            if (clip.empty()) continue;
            batcher.pushClip(clip);
        }
        if (const auto* image = dynamic_cast<const Image*>(graphic)) drawImage(item, *image);
        else if (const auto* text = dynamic_cast<const Text*>(graphic)) drawText(item, *text);
        if (item.clipped) batcher.popClip();
        ++drawn_;
    }
}

void CanvasPass::drawImage(const UiDrawItem& item, const Image& image) {
    const Color color = withAlpha(image.color(), item.alpha);
    if (color.a <= 0.0f) return;
    local_.clear();
    image.buildMesh(local_);
    if (local_.empty()) return;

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
        if (declared.width == 0.0f || declared.height == 0.0f) declared = {0, 0, 1, 1};
    }
    screen_.clear();
    screen_.reserve(local_.size());
    for (const UiVertex& v : local_) {
        const Vector2 f = (v.uv - declared.min()) / declared.size();
        const Vector2 uv{actual.u0 + (actual.u1 - actual.u0) * f.x, actual.v0 + (actual.v1 - actual.v0) * f.y};
        screen_.push_back({item.toScreen(v.position), uv, color});
    }
    context_.ui().drawTriangles(screen_, texture);
}

void CanvasPass::drawText(const UiDrawItem& item, const Text& text) {
    const float scale = verticalScale(item);
    if (scale <= 0.0f) return;
    TextBlock block;
    int line = 0;
    for (const TextRun& run : text.runs()) {
        TextSpan span;
        // The runs carry their hard line; the layout wants the breaks back in the text.
        for (; line < run.line; ++line) span.text.push_back('\n');
        span.text += run.text;
        span.color = withAlpha(run.color, item.alpha);
        span.size = std::max(1, static_cast<int>(std::lround(static_cast<float>(run.fontSize) * scale)));
        block.runs.push_back(std::move(span));
    }
    if (block.runs.empty()) return;
    block.rect = screenBox(item);
    block.alignment = static_cast<TextAlign>(std::clamp(static_cast<int>(text.alignment()), 0, 8));
    block.wrap = text.horizontalOverflow() == Text::HorizontalOverflow::Wrap;
    block.truncate = text.verticalOverflow() == Text::VerticalOverflow::Truncate;
    block.lineSpacing = text.lineSpacing();
    context_.text().draw(context_.ui(), block);
}

}  // namespace engine
