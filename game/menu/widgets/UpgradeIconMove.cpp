/*
 * Runs an endless bob as a chain of tweens: the end of the upward leg starts the downward one,
 * whose end calls Move again. Both legs are stored in Tween, so hiding the icon can kill whichever
 * is running.
 */
#include "game/menu/widgets/UpgradeIconMove.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

void UpgradeIconMove::onEnabled() {
    transform().setPosition(startpos);
    Move();
}

void UpgradeIconMove::Move() {
    auto& tweens = engine::Tweens::of(world());
    // The callbacks hold a handle instead of a plain pointer, because the icon may be destroyed
    // before a leg ends.
    const engine::Handle<UpgradeIconMove> self(this);
    Tween = tweens.localMove(transform(), {startpos.x, kTopY, startpos.z}, kLegSeconds)
                .setEase(engine::Ease::InSine)
                .onComplete([self] {
                    UpgradeIconMove* icon = self.get();
                    if (!icon) return;
                    icon->Tween = engine::Tweens::of(icon->world())
                                      .localMove(icon->transform(), {icon->startpos.x, kBottomY, icon->startpos.z}, kLegSeconds)
                                      .setEase(engine::Ease::InSine)
                                      .onComplete([self] {
                                          if (UpgradeIconMove* again = self.get()) again->Move();
                                      });
                });
}
