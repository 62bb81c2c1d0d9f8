/*
 * Works out the canvas scale from its settings and the screen size, and registers the canvas with
 * the UI system while it is enabled.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

float Canvas::computeScaleFactor(int screenWidth, int screenHeight) const {
    if (scaleMode_ == ScaleMode::ConstantPixelSize) {
        if (scaleFactor_ > 0.0f && std::isfinite(scaleFactor_)) return scaleFactor_;
    } else if (referenceResolution_.x > 0.0f && referenceResolution_.y > 0.0f && screenWidth > 0 && screenHeight > 0) {
        const float m = clamp01(matchWidthOrHeight_);
        const float logW = std::log2(static_cast<float>(screenWidth) / referenceResolution_.x);
        const float logH = std::log2(static_cast<float>(screenHeight) / referenceResolution_.y);
        // Blends in log space: a 3840x1080 screen against 1920x1080 gives logs 1 and 0, so a match
        // of 0.25 yields 2^0.75, about 1.68.
        const float s = std::exp2(logW + (logH - logW) * m);
        if (s > 0.0f && std::isfinite(s)) return s;
    }
    // Unusable settings of either mode end up here; warned_ is never reset, so each canvas logs
    // once.
    if (!warned_) {
        log::warning(log::concat("canvas \"", object().name(), "\": unusable scale settings; drawing at scale 1"));
        warned_ = true;
    }
    return 1.0f;
}

bool Canvas::isRootCanvas() const {
    // Checks every ancestor, as plain objects may lie between two canvases.
    for (Object* p = object().parent(); p; p = p->parent())
        if (p->getComponent<Canvas>()) return false;
    return true;
}

void Canvas::onCreated() {
    if (!RectTransform::of(object())) object().addComponent<RectTransform>();
}

void Canvas::onEnabled() {
    if (auto* ui = world().findService<UiSystem>()) ui->registerCanvas(*this);
}

void Canvas::onDisabled() {
    // world() is only used once the object is known to have a world.
    if (object().world())
        if (auto* ui = world().findService<UiSystem>()) ui->unregisterCanvas(*this);
}

}  // namespace engine
