/*
 * Runs a repeating shine: a sweep from -Movex to Movex, then an invisible pause whose end starts
 * the next sweep. Showing the object measures the rectangles first, since the sweep needs Movex.
 * Sweep and pause are both held in move, so one kill stops either.
 */
#include "game/menu/widgets/WeaponMakMove.h"

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

void WeaponMakMove::onEnabled() {
    MStart();
    ShinMove();
}

void WeaponMakMove::MStart() {
    if (started_) return;
    // Set before the lookups, so a missing part is warned about once and not looked up again.
    started_ = true;
    mask = engine::RectTransform::of(object());
    maskparent = mask.get() ? mask->parentRect() : nullptr;
    group = object().getComponent<engine::CanvasGroup>();
    if (!mask.get() || !maskparent.get() || !group.get())
        engine::log::warning("WeaponMakMove on \"" + object().name() + "\" needs a rect, a parent rect and a canvas group");
    // A parent 200 wide and a shine 60 wide give 100 + 30 = 130; a missing rectangle counts as 0.
    Movex = (maskparent.get() ? maskparent->sizeDelta().x * 0.5f : 0.0f) + (mask.get() ? mask->sizeDelta().x * 0.5f : 0.0f);
}

void WeaponMakMove::ShinMove() {
    // Only the showing starts a sweep; a sweep still running then is dropped, not finished, so
    // its end can't start a second chain.
    move.kill();
    engine::Vector3 at = transform().localPosition();
    at.x = -Movex;
    transform().setLocalPosition(at);
    if (engine::CanvasGroup* g = group.get()) g->setAlpha(1.0f);
    const engine::Handle<WeaponMakMove> self(this);
    move = engine::Tweens::of(world()).localMoveX(transform(), Movex, kSweepSeconds).setEase(engine::Ease::Linear).onComplete([self] {
        WeaponMakMove* shine = self.get();
        if (!shine) return;
        if (engine::CanvasGroup* g = shine->group.get()) g->setAlpha(0.0f);
        // A tween used as a timer: the alpha is already 0, and nothing here reads the value
        // running from 1 to 0.
        shine->move = engine::Tweens::of(shine->world())
                          .value(shine, 1.0f, 0.0f, kPauseSeconds)
                          .setEase(engine::Ease::Linear)
                          .onComplete([self] {
                              if (WeaponMakMove* again = self.get()) again->ShinMove();
                          });
    });
}
