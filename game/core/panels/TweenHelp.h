#pragma once
// TweenHelp: small tween helpers. AddTweenKillEase readies a tween the way most battle and menu
// tweens want it: removed when it completes, moving linearly. An instance also keeps a list of
// tweens to stop together (an enemy's, say).

#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
class Tweens;
}  // namespace engine

class TweenHelp {
public:
    // The same tween, set to be killed on completion and to the linear ease.
    static engine::Tween AddTweenKillEase(engine::Tween tween);

    void AddTween(engine::Tween tween) { tweens.push_back(tween); }
    // Kills every listed tween where it is and empties the list.
    void StopTween();
    // A listed scale tween of `target` to `end` over `seconds`.
    engine::Tween DoToScale(engine::Tweens& service, engine::Transform& target, const engine::Vector3& end, float seconds);

    std::vector<engine::Tween> tweens;
};
