#pragma once
// Atmosphere: the air of a scene for the window's renderer — the sky behind everything, the fog
// that fades far things into it and the ambient light that keeps faces turned from the sun
// readable. One per scene, on any object (the level scenes keep it on "Sky"); while it is enabled
// the renderer uses it, and the first one enabled wins when there are more.
//
// Sky: every camera that clears to a solid colour clears to this gradient instead, chosen by the
// height of the view ray: `skyZenithColor` straight up, `skyHorizonColor` at the horizon and
// `skyGroundColor` straight down, so the horizon stays put as the camera pitches. Fog is linear
// by distance from the camera: nothing of it nearer than `fogStart` world units, all of it at
// `fogEnd` and beyond. The level scenes use the horizon colour for the fog too, so what the fog
// takes melts into the sky.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class World;

class Atmosphere final : public Component {
    ENGINE_COMPONENT(Atmosphere)
public:
    template <class F>
    static void describe(F& f) {
        f.field("sky", &Atmosphere::sky);
        f.field("skyZenithColor", &Atmosphere::skyZenithColor);
        f.field("skyHorizonColor", &Atmosphere::skyHorizonColor);
        f.field("skyGroundColor", &Atmosphere::skyGroundColor);
        f.field("fog", &Atmosphere::fog);
        f.field("fogColor", &Atmosphere::fogColor);
        f.field("fogStart", &Atmosphere::fogStart);
        f.field("fogEnd", &Atmosphere::fogEnd);
        f.field("ambientColor", &Atmosphere::ambientColor);
    }

    bool sky = true;
    Color skyZenithColor{0.23f, 0.40f, 0.66f, 1.0f};
    Color skyHorizonColor{0.70f, 0.78f, 0.86f, 1.0f};
    Color skyGroundColor{0.45f, 0.47f, 0.50f, 1.0f};
    bool fog = true;
    Color fogColor{0.70f, 0.78f, 0.86f, 1.0f};
    float fogStart = 30.0f;  // world units from the camera
    float fogEnd = 120.0f;
    Color ambientColor{0.35f, 0.35f, 0.40f, 1.0f};  // added to every lit face, times its colour

    // The first enabled atmosphere of the world, or null.
    static const Atmosphere* of(World& world);

protected:
    void onEnabled() override;
    void onDisabled() override;
};

}  // namespace engine
