#pragma once
// Image: draws a sprite (or a plain coloured rectangle without one) over its RectTransform.
//
// Kinds: Simple stretches the sprite over the rect; Sliced keeps the sprite's borders at their
// pixel size and stretches the middle; Filled draws only fillAmount of it: Horizontal from the
// left (origin 0) or right (1), Vertical from the bottom (0) or top (1), Radial360 around the
// centre starting at the bottom (0), right (1), top (2) or left (3), clockwise unless told not
// to. Radial angles are measured on the image as if it were square, so 0.125 reaches a corner.
//
// The renderer asks buildMesh() for the triangles (local coordinates, see RectTransform; every
// triangle counter-clockwise with y up) and draws
// them with color() times the alpha the draw list gives, with renderMaterial() when there is one.

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiMaterial.h"
#include "engine/ui/UiRect.h"

namespace engine {

// One corner of a UI triangle: position in the graphic's local space, uv in texture space.
struct UiVertex {
    Vector2 position{0.0f};
    Vector2 uv{0.0f};
};

class Image final : public Graphic {
    ENGINE_COMPONENT(Image)
public:
    enum class Type { Simple = 0, Sliced = 1, Filled = 2 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };
    static constexpr int kOriginLeft = 0, kOriginRight = 1;    // horizontal
    static constexpr int kOriginBottom = 0, kOriginTop = 1;    // vertical
    static constexpr int kRadialBottom = 0, kRadialRight = 1, kRadialTop = 2, kRadialLeft = 3;

    template <class F>
    static void describe(F& f) {
        describeGraphic(f);
        f.field("sprite", &Image::sprite_);
        f.field("type", &Image::type_);
        f.field("preserveAspect", &Image::preserveAspect_);
        f.field("fillMethod", &Image::fillMethod_);
        f.field("fillOrigin", &Image::fillOrigin_);
        f.field("fillAmount", &Image::fillAmount_);
        f.field("fillClockwise", &Image::fillClockwise_);
        f.field("material", &Image::material_);
    }

    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<const Sprite> sprite);
    Type imageType() const { return type_; }
    void setImageType(Type t);
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool v);
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m);
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int origin);
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool v);
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);  // clamped to 0..1
    // Sizes the rect to the sprite's pixels (at 100 pixels per unit); nothing without a sprite.
    void setNativeSize();
    Vector2 preferredSize() const override;

    // The material asset; setting one drops the image's own edited copy.
    const std::shared_ptr<const UiMaterial>& sharedMaterial() const { return material_; }
    void setMaterial(std::shared_ptr<const UiMaterial> material);
    // This image's own copy of its material, made from the asset (or empty) on first use: edit
    // properties here without changing other images that share the asset.
    UiMaterial& material();
    // What the renderer draws with: the own copy if any, else the asset, else null (default).
    const UiMaterial* renderMaterial() const { return instance_ ? instance_.get() : material_.get(); }

    // The rect the sprite is drawn in, after preserving its aspect (local coordinates).
    UiRect drawRect() const;
    // The same within `rect`, a local rect of this image's RectTransform (pivot at the origin).
    UiRect drawRect(UiRect rect) const;
    // Appends the triangles to draw, three vertices each.
    void buildMesh(std::vector<UiVertex>& triangles) const;
    // The same within `rect`: the renderer passes the rect the UI pass placed the image with, so
    // a size changed after the pass (a slider moved by end-of-frame code) can't be drawn at the
    // pass's position and stick out of its parent.
    void buildMesh(std::vector<UiVertex>& triangles, const UiRect& rect) const;

private:
    void buildSliced(const UiRect& r, const UiRect& uv, std::vector<UiVertex>& out) const;
    void buildFilled(const UiRect& r, const UiRect& uv, std::vector<UiVertex>& out) const;
    void buildRadial(const UiRect& r, const UiRect& uv, std::vector<UiVertex>& out) const;

    std::shared_ptr<const Sprite> sprite_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
    std::shared_ptr<const UiMaterial> material_;
    std::shared_ptr<UiMaterial> instance_;
};

}  // namespace engine
