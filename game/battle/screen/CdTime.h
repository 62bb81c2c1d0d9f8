#pragma once
// CdTime: a countdown marker over an attacking elite, one of two on the battle screen
// (UICon::SpinCdTime for gun elites, UICon::HuoJianTime for rocket elites, shared by every elite
// of that kind). The elite feeds it every frame with its attack timer through Snipe: the marker
// shows the seconds left to the shot ("3.0" down to "0.1") and a radial fill, shrinks away during
// the attack second, and comes back with the next cycle. It sits over the elite's head.

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class CdTime final : public engine::Component {
    ENGINE_COMPONENT(CdTime)
public:
    template <class F>
    static void describe(F& f) {
        f.field("cdText", &CdTime::cdText);
        f.field("cd", &CdTime::cd);
    }
    enum class State { Start = 0, Update = 1, Exit = 2, One = 3 };

    // One frame of the elite's attack cycle: `time` seconds since it began, the elite at `pos`.
    void Snipe(float time, const engine::Vector3& pos);
    // The text "remaining seconds" as the marker shows it: clamp(cd - time, 0, 5) to one decimal.
    static std::string Label(float cd, float time);

    State SpnieState = State::One;
    engine::Handle<engine::Text> cdText;
    engine::Handle<engine::Image> cdImage;     // the radial fill, the image of the child "Image"
    engine::Handle<engine::Image> spnieImage;  // the marker's own image
    float cd = 3.0f;

protected:
    void onCreated() override;
};
