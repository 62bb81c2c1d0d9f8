#pragma once
// UpgradeIconMove: an icon that bobs up and down while it is shown (the "can upgrade" arrow of a
// menu template). Each showing puts it back at its start position and bobs between local heights
// 281 and 225, a third of a second each way with an InSine ease; hiding it stops the bob.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

class UpgradeIconMove final : public engine::Component {
    ENGINE_COMPONENT(UpgradeIconMove)
public:
    template <class F>
    static void describe(F& f) {
        f.field("startpos", &UpgradeIconMove::startpos);
    }

    // One up-and-down leg, then again (the current leg is kept in Tween).
    void Move();

    engine::Vector3 startpos{126.7f, 229.8f, 0.0f};  // world position each showing starts from
    engine::Tween Tween;
    static constexpr float kTopY = 281.0f, kBottomY = 225.0f;  // local heights of the bob
    static constexpr float kLegSeconds = 1.0f / 3.0f;

protected:
    void onEnabled() override;
    void onDisabled() override { Tween.kill(); }
};
