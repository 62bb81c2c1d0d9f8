/*
 * Builds the triangles of an image from its rect, sprite and type. buildMesh() first fits the rect
 * to the sprite's aspect if asked, then emits one quad, a nine-part border grid or a partial fill.
 * Shapes are worked out in fractions of the rect, or in matching position and uv edges, so the
 * texture stays aligned with the geometry. Setters bump the version that tells the renderer to
 * rebuild.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// A point of the image in fractions of its rect (0..1 both ways) as a vertex.
UiVertex at(const UiRect& r, const UiRect& uv, Vector2 f) {
    return {Vector2(r.x + r.width * f.x, r.y + r.height * f.y), Vector2(uv.x + uv.width * f.x, uv.y + uv.height * f.y)};
}

void quad(std::vector<UiVertex>& out, const UiVertex& bl, const UiVertex& tl, const UiVertex& tr, const UiVertex& br) {
    out.insert(out.end(), {bl, br, tr, bl, tr, tl});  // counter-clockwise, y up
}

// The rectangle between fractions lo and hi of r (and of its uv).
void quadBetween(std::vector<UiVertex>& out, const UiRect& r, const UiRect& uv, Vector2 lo, Vector2 hi) {
    // An empty or reversed range adds no triangles.
    if (hi.x <= lo.x || hi.y <= lo.y) return;
    quad(out, at(r, uv, lo), at(r, uv, {lo.x, hi.y}), at(r, uv, hi), at(r, uv, {hi.x, lo.y}));
}

}  // namespace

// A new sprite can change the preferred size, so the layout above is marked as well as the mesh.
void Image::setSprite(std::shared_ptr<const Sprite> sprite) {
    sprite_ = std::move(sprite);
    markChanged();
    layoutChanged();
}

void Image::setImageType(Type t) {
    type_ = t;
    markChanged();
}

void Image::setPreserveAspect(bool v) {
    preserveAspect_ = v;
    markChanged();
}

void Image::setFillMethod(FillMethod m) {
    fillMethod_ = m;
    markChanged();
}

void Image::setFillOrigin(int origin) {
    fillOrigin_ = origin;
    markChanged();
}

void Image::setFillClockwise(bool v) {
    fillClockwise_ = v;
    markChanged();
}

void Image::setFillAmount(float amount) {
    // NaN and infinities become 0, which also keeps the comparison below meaningful, as NaN never
    // equals itself.
    const float a = std::isfinite(amount) ? clamp01(amount) : 0.0f;
    if (a == fillAmount_) return;
    fillAmount_ = a;
    markChanged();
}

Vector2 Image::preferredSize() const {
    if (!sprite_) return Vector2(0.0f);
    // A sprite 200 pixels wide at 50 pixels per unit asks for 200 * 100 / 50 = 400 canvas units.
    return sprite_->rect().size() * (100.0f / sprite_->pixelsPerUnit());
}

void Image::setNativeSize() {
    if (!sprite_) return;
    if (RectTransform* rt = rectTransform()) rt->setSize(preferredSize());
}

void Image::setMaterial(std::shared_ptr<const UiMaterial> material) {
    material_ = std::move(material);
    // Drops the private copy made by material(), along with any changes made to it.
    instance_.reset();
    markChanged();
}

UiMaterial& Image::material() {
    // The first call copies the shared material, or a default one, so edits through the result do
    // not reach other images using the same material. Later calls return the same copy.
    if (!instance_) {
        instance_ = std::make_shared<UiMaterial>(material_ ? *material_ : UiMaterial());
        markChanged();  // renderMaterial() is another one now
    }
    return *instance_;
}

UiRect Image::drawRect() const {
    RectTransform* rt = rectTransform();
    return drawRect(rt ? rt->rect() : UiRect{});
}

UiRect Image::drawRect(UiRect r) const {
    if (!preserveAspect_ || !sprite_ || sprite_->rect().width <= 0.0f || sprite_->rect().height <= 0.0f ||
        r.width <= 0.0f || r.height <= 0.0f)
        return r;
    // The rect is relative to its pivot, so the pivot fraction can be read back from its origin: x
    // = -50 with width 200 gives 0.25.
    const Vector2 pivot(-r.x / r.width, -r.y / r.height);
    const float spriteAspect = sprite_->rect().width / sprite_->rect().height;
    // The sprite is relatively wider than the rect, so width stays and height shrinks around the
    // pivot. A 2:1 sprite in a 100 by 100 rect with a centred pivot gets height 50, and y moves
    // from -50 to -25.
    if (spriteAspect > r.width / r.height) {
        const float h = r.width / spriteAspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        const float w = r.height * spriteAspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void Image::buildMesh(std::vector<UiVertex>& out) const {
    RectTransform* rt = rectTransform();
    buildMesh(out, rt ? rt->rect() : UiRect{});
}

void Image::buildMesh(std::vector<UiVertex>& out, const UiRect& rect) const {
    const UiRect r = drawRect(rect);
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    const UiRect uv = sprite_ ? sprite_->uvRect() : UiRect{0.0f, 0.0f, 1.0f, 1.0f};
    switch (type_) {
    case Type::Sliced: buildSliced(r, uv, out); return;
    case Type::Filled: buildFilled(r, uv, out); return;
    case Type::Simple: break;
    }
    quadBetween(out, r, uv, Vector2(0.0f), Vector2(1.0f));
}

void Image::buildSliced(const UiRect& r, const UiRect& uv, std::vector<UiVertex>& out) const {
    const Vector4 b = sprite_ ? sprite_->border() : Vector4(0.0f);  // left, bottom, right, top
    const Vector2 spritePixels = sprite_ ? sprite_->rect().size() : Vector2(0.0f);
    // Without a sprite or a border there is nothing to keep unstretched, so one quad is enough.
    // This also guards the divisions by the sprite's size and the use of sprite_ below.
    if (spritePixels.x <= 0.0f || spritePixels.y <= 0.0f || (b.x + b.y + b.z + b.w) <= 0.0f) {
        quadBetween(out, r, uv, Vector2(0.0f), Vector2(1.0f));
        return;
    }
    // Borders in canvas units, shrunk together when the rect is smaller than both of them.
    const float unit = 100.0f / sprite_->pixelsPerUnit();
    float left = b.x * unit, right = b.z * unit, bottom = b.y * unit, top = b.w * unit;
    // Borders of 30 and 30 in a width of 40 are scaled by 40 / 60 to 20 each, so the opposite
    // edges meet instead of crossing.
    if (left + right > r.width) {
        const float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.height) {
        const float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const std::array<float, 4> xs = {r.x, r.x + left, r.xMax() - right, r.xMax()};
    const std::array<float, 4> ys = {r.y, r.y + bottom, r.yMax() - top, r.yMax()};
    // The uv edges use the unscaled borders in sprite pixels, so a shrunk corner still shows its
    // whole artwork.
    const std::array<float, 4> us = {uv.x, uv.x + uv.width * b.x / spritePixels.x,
                                     uv.xMax() - uv.width * b.z / spritePixels.x, uv.xMax()};
    const std::array<float, 4> vs = {uv.y, uv.y + uv.height * b.y / spritePixels.y,
                                     uv.yMax() - uv.height * b.w / spritePixels.y, uv.yMax()};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // Skips parts without area, such as those of a missing border or a middle squeezed to
            // nothing.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            quad(out, {{xs[i], ys[j]}, {us[i], vs[j]}}, {{xs[i], ys[j + 1]}, {us[i], vs[j + 1]}},
                 {{xs[i + 1], ys[j + 1]}, {us[i + 1], vs[j + 1]}}, {{xs[i + 1], ys[j]}, {us[i + 1], vs[j]}});
        }
    }
}

void Image::buildFilled(const UiRect& r, const UiRect& uv, std::vector<UiVertex>& out) const {
    const float f = fillAmount_;
    if (f <= 0.0f) return;
    switch (fillMethod_) {
    case FillMethod::Horizontal:
        // The fill crops the image and does not squeeze it, because position and uv share the same
        // fractions. Any origin other than right fills from the left.
        if (fillOrigin_ == kOriginRight) quadBetween(out, r, uv, {1.0f - f, 0.0f}, {1.0f, 1.0f});
        else quadBetween(out, r, uv, {0.0f, 0.0f}, {f, 1.0f});
        return;
    case FillMethod::Vertical:
        if (fillOrigin_ == kOriginTop) quadBetween(out, r, uv, {0.0f, 1.0f - f}, {1.0f, 1.0f});
        else quadBetween(out, r, uv, {0.0f, 0.0f}, {1.0f, f});
        return;
    case FillMethod::Radial360: buildRadial(r, uv, out); return;
    }
}

// Draws the fill as a fan of triangles around the centre. Its rim runs from the start angle to the
// end angle along the rect's border, taking in the corners passed on the way.
void Image::buildRadial(const UiRect& r, const UiRect& uv, std::vector<UiVertex>& out) const {
    constexpr float kPi = std::numbers::pi_v<float>;
    constexpr float kTwoPi = 2.0f * kPi;
    static constexpr std::array<float, 4> kStart = {-0.5f * kPi, 0.0f, 0.5f * kPi, kPi};  // bottom, right, top, left
    const float start = kStart[static_cast<std::size_t>(std::clamp(fillOrigin_, 0, 3))];
    const float sweep = fillClockwise_ ? -1.0f : 1.0f;
    const float total = fillAmount_ * kTwoPi;
    // Where a ray from the centre at `angle` leaves the unit square, in fractions of the rect.
    auto edge = [](float angle) {
        const Vector2 d(std::cos(angle), std::sin(angle));
        // Scaling by the larger component makes the ray stop at the nearest side. At 45 degrees
        // both are about 0.707, so t is about 0.707 and the point is the corner (1, 1).
        const float t = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
        return Vector2(0.5f) + d * t;
    };
    struct Corner {
        float offset;
        Vector2 point;
    };
    std::array<Corner, 4> corners;
    const std::array<Vector2, 4> points = {Vector2(1, 1), Vector2(0, 1), Vector2(0, 0), Vector2(1, 0)};
    for (std::size_t i = 0; i < 4; ++i) {
        const Vector2 d = points[i] - Vector2(0.5f);
        // The turn from the start to this corner in the fill's direction, wrapped into 0 to 2 pi.
        // Starting at the bottom and running counter-clockwise, corner (1, 0) is 45 degrees away,
        // while (0, 0) comes out as -45 and becomes 315.
        float off = (std::atan2(d.y, d.x) - start) * sweep;
        off = std::fmod(off, kTwoPi);
        if (off < 0.0f) off += kTwoPi;
        corners[i] = {off, points[i]};
    }
    std::sort(corners.begin(), corners.end(), [](const Corner& a, const Corner& b) { return a.offset < b.offset; });
    std::vector<Vector2> rim;
    rim.push_back(edge(start));
    // Corners are sorted by turn, so the rim stays in order. Half a fill from the bottom,
    // counter-clockwise, gives (0.5, 0), (1, 0), (1, 1), (0.5, 1): three triangles covering the
    // right half.
    for (const Corner& c : corners)
        if (c.offset > 0.0f && c.offset < total) rim.push_back(c.point);
    rim.push_back(edge(start + sweep * total));
    const UiVertex centre = at(r, uv, Vector2(0.5f));
    for (std::size_t i = 0; i + 1 < rim.size(); ++i) {
        // Keep the winding counter-clockwise whichever way the fill runs.
        if (fillClockwise_) out.insert(out.end(), {centre, at(r, uv, rim[i + 1]), at(r, uv, rim[i])});
        else out.insert(out.end(), {centre, at(r, uv, rim[i]), at(r, uv, rim[i + 1])});
    }
}

}  // namespace engine
