#pragma once
// SeleLevel: the highlight under the picked stage node (the template Resource::seleLevelPrefab).
// While it is shown it pulses: its ring grows to 1.2 and back in 1.4 s while its spot fades out
// and in, the pattern starting again every 1.4 s; hiding it stops the pulse.

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"

class SeleLevel final : public engine::Component {
    ENGINE_COMPONENT(SeleLevel)
public:
    template <class F>
    static void describe(F& f) {
        f.field("spot", &SeleLevel::spot);
        f.field("Rotate", &SeleLevel::Rotate);
        f.field("time", &SeleLevel::time);
    }

    engine::Handle<engine::Image> spot;
    engine::Handle<engine::Transform> Rotate;
    float time = 0.0f;  // not used
    engine::Sequence Sequence;  // the running pulse
    bool iscut = false;         // a pulse is running

    static constexpr float kHalfSeconds = 0.7f;

protected:
    void onEnabled() override;
    void onDisabled() override;

private:
    void pulse();
};
