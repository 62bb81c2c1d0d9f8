#pragma once
// Graphic: the base of everything the UI draws (Image, Text). It has a colour (with alpha), may be
// a raycast target (something the pointer can hit) and may filter hits point by point. A widget
// that uses the graphic as its face (a pressed button) multiplies a tint over the colour without
// touching it, so game code that sets the colour and the widget's state never overwrite each other.
//
// The renderer reads graphics through UiSystem::drawList(); version() grows on every change that
// alters the drawing, so the renderer can keep built meshes until it moves.

#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
public:
    // Returns true when the graphic catches the pointer at `screenPoint` (screen pixels). Asked only
    // for points inside the graphic's rectangle; false lets the pointer through to what is below
    // (the guide mask's hole over the highlighted widget).
    using HitFilter = std::function<bool(Vector2 screenPoint)>;

    const Color& color() const { return color_; }
    void setColor(const Color& c);
    float alpha() const { return color_.a; }
    void setAlpha(float a);
    // The widget state's tint, white (none) unless a widget set one; not saved with the scene.
    const Color& tint() const { return tint_; }
    void setTint(const Color& t);
    // What is drawn: the colour times the tint, channel by channel.
    Color drawColor() const { return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a}; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool v) { raycastTarget_ = v; }
    void setHitFilter(HitFilter filter) { hitFilter_ = std::move(filter); }
    const HitFilter& hitFilter() const { return hitFilter_; }

    RectTransform* rectTransform() const;
    // The size this graphic would like in a layout (a sprite's pixels, a text's extent); 0 if none.
    virtual Vector2 preferredSize() const { return Vector2(0.0f); }
    std::uint32_t version() const { return version_; }
    // Grows each time any graphic stops being active and enabled (hidden, disabled, destroyed):
    // a reader that listed graphics can tell whether every one of them is live still.
    static std::uint64_t disabledCount() { return disabledCount_; }

protected:
    template <class F>
    static void describeGraphic(F& f) {
        f.field("color", &Graphic::color_);
        f.field("raycastTarget", &Graphic::raycastTarget_);
    }
    void markChanged() { ++version_; }
    // The preferred size may have changed: the layout group above must run again.
    void layoutChanged();
    virtual void colorChanged() {}
    void onDisabled() override { ++disabledCount_; }

private:
    Color color_ = Color::white();
    Color tint_ = Color::white();
    bool raycastTarget_ = true;
    HitFilter hitFilter_;
    std::uint32_t version_ = 0;
    static inline std::uint64_t disabledCount_ = 0;
};

}  // namespace engine
