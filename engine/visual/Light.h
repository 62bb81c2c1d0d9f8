#pragma once
// Light: a light source for the window's renderer, listed in the RenderRegistry while enabled.
// A directional light shines along its object's forward axis from infinitely far; a point light
// shines from its object's position and fades to nothing at `range` world units.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// Stored in documents as the integer.
enum class LightType { Directional = 0, Point = 1 };

class Light final : public Component {
    ENGINE_COMPONENT(Light)
public:
    template <class F>
    static void describe(F& f) {
        f.field("type", &Light::lightType);
        f.field("color", &Light::color);
        f.field("intensity", &Light::intensity);
        f.field("range", &Light::range);
    }

    LightType lightType = LightType::Point;  // "type" in documents
    Color color = Color::white();
    float intensity = 1.0f;  // multiplier of colour; 0 is dark
    float range = 10.0f;     // point lights only, world units

protected:
    void onEnabled() override;
    void onDisabled() override;
};

}  // namespace engine
