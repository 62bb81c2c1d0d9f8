#pragma once
// Light: a light source for the window's renderer, listed in the RenderRegistry while enabled.
// A directional light shines along its object's forward axis from infinitely far. A point light
// shines from a ball of `range` world units round its object's position: at full strength inside
// the ball, then falling with the square of the distance beyond it (half two units out, a fifth at four),
// so a small bright source such as a gun's muzzle light still shows on the walls around it.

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
    float range = 0.1f;      // point lights only: the radius of the source, world units

protected:
    void onEnabled() override;
    void onDisabled() override;
};

}  // namespace engine
