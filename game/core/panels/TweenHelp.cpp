/*
 * Configures tweens and stops an instance's listed ones together; within this class the list grows
 * through AddTween and is emptied by StopTween.
 */
#include "game/core/panels/TweenHelp.h"

#include "engine/tween/Tweens.h"

engine::Tween TweenHelp::AddTweenKillEase(engine::Tween tween) {
    tween.setAutoKill(true).setEase(engine::Ease::Linear);
    return tween;
}

void TweenHelp::StopTween() {
    for (engine::Tween& tween : tweens) tween.kill(false);
    tweens.clear();
}

engine::Tween TweenHelp::DoToScale(engine::Tweens& service, engine::Transform& target, const engine::Vector3& end,
                                   float seconds) {
    engine::Tween tween = service.scale(target, end, seconds);
    // Listed before it is returned, so a later StopTween reaches it.
    AddTween(tween);
    return tween;
}
