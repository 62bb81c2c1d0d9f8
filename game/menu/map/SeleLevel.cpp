/*
 * Runs the pulse as a chain of sequences: enabling starts one, and its callback starts the next
 * while iscut holds.
 */
#include "game/menu/map/SeleLevel.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

void SeleLevel::onEnabled() {
    if (iscut) return;
    iscut = true;
    // Hiding can stop a pulse halfway, so both parts return to their rest values first.
    if (engine::Transform* r = Rotate.get()) r->setLocalScale({1.0f, 1.0f, 1.0f});
    if (engine::Image* s = spot.get()) s->setAlpha(1.0f);
    pulse();
}

void SeleLevel::onDisabled() {
    iscut = false;
    Sequence.kill();
}

void SeleLevel::pulse() {
    engine::Tweens& tweens = engine::Tweens::of(world());
    Sequence = tweens.sequence(this);
    if (engine::Transform* r = Rotate.get()) {
        Sequence.insert(0.0f, tweens.scale(*r, 1.2f, kHalfSeconds).setEase(engine::Ease::Linear));
        Sequence.insert(kHalfSeconds, tweens.scale(*r, 1.0f, kHalfSeconds).setEase(engine::Ease::Linear));
    }
    if (engine::Image* s = spot.get()) {
        Sequence.insert(kHalfSeconds, tweens.fade(*s, 0.0f, kHalfSeconds).setEase(engine::Ease::Linear));
        // This fade runs from 1.4 to 2.1 s, past the callback, and ends just as the next pulse
        // starts fading the spot out.
        Sequence.insert(2.0f * kHalfSeconds, tweens.fade(*s, 1.0f, kHalfSeconds).setEase(engine::Ease::Linear));
    }
    // The next pulse starts as the spot has faded out, so the pattern repeats every 1.4 s.
    Sequence.insertCallback(2.0f * kHalfSeconds, [this] {
        if (iscut) pulse();
    });
}
