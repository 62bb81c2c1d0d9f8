#pragma once
// Canvas: the root of a UI tree drawn in screen space. Its object's RectTransform is sized to the
// screen in canvas units and scaled by scaleFactor(), so the layout below it is done in units of
// the reference resolution and lands on screen pixels (see RectTransform for the convention).
//
// Draw order: root canvases by sortOrder (ties: the order they were enabled), then the hierarchy
// depth first, later siblings on top. A canvas nested inside another is part of its parent's tree
// unless overrideSorting is set, in which case its subtree is drawn with its own sortOrder.
//
// Scaling with the screen size: the scale is the weighted geometric mean of width / reference
// width and height / reference height, weighted by matchWidthOrHeight (0 follows the width, 1 the
// height), so a 0.5 match on a screen twice as wide and equally high scales by sqrt(2).

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

namespace engine {

class Canvas final : public Component {
    ENGINE_COMPONENT(Canvas)
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    // Both are drawn over the screen in screen pixels; with a camera the renderer draws the canvas
    // through that UI camera (planeDistance in front of it) instead of as an overlay.
    enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };

    template <class F>
    static void describe(F& f) {
        f.field("renderMode", &Canvas::renderMode_);
        f.field("scaleMode", &Canvas::scaleMode_);
        f.field("scaleFactor", &Canvas::scaleFactor_);
        f.field("referenceResolution", &Canvas::referenceResolution_);
        f.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight_);
        f.field("sortOrder", &Canvas::sortOrder_);
        f.field("overrideSorting", &Canvas::overrideSorting_);
        f.field("planeDistance", &Canvas::planeDistance_);
    }

    RenderMode renderMode() const { return renderMode_; }
    void setRenderMode(RenderMode m) { renderMode_ = m; }
    ScaleMode scaleMode() const { return scaleMode_; }
    void setScaleMode(ScaleMode m) { scaleMode_ = m; }
    // ConstantPixelSize: the scale itself. ScaleWithScreenSize: ignored.
    float constantScaleFactor() const { return scaleFactor_; }
    void setConstantScaleFactor(float s) { scaleFactor_ = s; }
    Vector2 referenceResolution() const { return referenceResolution_; }
    void setReferenceResolution(Vector2 r) { referenceResolution_ = r; }
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void setMatchWidthOrHeight(float m) { matchWidthOrHeight_ = m; }
    int sortOrder() const { return sortOrder_; }
    void setSortOrder(int order) { sortOrder_ = order; }
    bool overrideSorting() const { return overrideSorting_; }
    void setOverrideSorting(bool o) { overrideSorting_ = o; }
    float planeDistance() const { return planeDistance_; }

    // Screen pixels per canvas unit for a screen of this size (bad settings give 1, logged once).
    float computeScaleFactor(int screenWidth, int screenHeight) const;
    // As of the last layout pass: the scale and the canvas size in canvas units.
    float scaleFactor() const { return passScale_; }
    Vector2 canvasSize() const { return passSize_; }
    // No canvas above it in the hierarchy.
    bool isRootCanvas() const;

protected:
    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;

private:
    friend class UiSystem;

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    ScaleMode scaleMode_ = ScaleMode::ScaleWithScreenSize;
    float scaleFactor_ = 1.0f;
    Vector2 referenceResolution_{1920.0f, 1080.0f};
    float matchWidthOrHeight_ = 0.0f;
    int sortOrder_ = 0;
    bool overrideSorting_ = false;
    float planeDistance_ = 100.0f;

    float passScale_ = 1.0f;
    Vector2 passSize_{0.0f};
    mutable bool warned_ = false;
};

}  // namespace engine
