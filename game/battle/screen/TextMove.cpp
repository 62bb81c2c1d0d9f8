#include "game/battle/screen/TextMove.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/battle/screen/UICon.h"

namespace {
std::string wholeNumber(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(v));
    return buf;
}
}  // namespace

void TextMove::MStart() {
    IsOpen = true;
    if (!text) text = engine::Handle<engine::Text>(object().getComponent<engine::Text>());
}

void TextMove::setTextAlpha(float a) {
    if (engine::Text* t = text.get()) t->setAlpha(a);
}

void TextMove::Move(float damage, const engine::Vector3& pos, bool isGold, bool ishead) {
    auto& tweens = engine::Tweens::of(world());
    for (engine::Tween* t : {&scale_, &fade_, &path_, &goldFade_}) t->kill();
    IsOpen = false;
    object().setActive(true);
    Screen = _start_pos = pos + engine::Vector3(0.0f, 1.3f, 0.0f);
    engine::Text* label = text.get();
    engine::Transform& tf = label ? label->object().transform() : transform();
    tf.setLocalScale(engine::Vector3(0.0f));
    if (isGold) {
        if (engine::CanvasGroup* coin = _Gold.get()) coin->setAlpha(1.0f);
        if (label) {
            label->setText("+" + wholeNumber(damage));
            label->setColor(kGoldColor);
        }
        followStart_ = false;
        sideOffset = engine::Vector2(0.0f);
        scale_ = tweens.scale(tf, 1.0f, 1.5f).onComplete([this] {
            fade_ = engine::Tweens::of(world()).value(this, 1.0f, 0.0f, 0.1f, [this](float a) {
                setTextAlpha(a);
                if (engine::CanvasGroup* coin = _Gold.get()) coin->setAlpha(a);
            });
            fade_.onComplete([this] { free(); });
        });
        const float fromY = Screen.y;
        path_ = tweens.value(this, fromY, fromY + 1.0f, 1.0f, [this](float y) { Screen.y = y; });
    } else {
        // The spread is on the canvas, to the right of the hit: a spread in world units put the
        // numbers over the hit marker and the hit-point bar whenever the enemy was near.
        Screen.y += kRiseWorld;
        sideOffset = {kSideOffset + engine::random::range(0.0f, kSideSpread), engine::random::range(-kRise, kRise)};
        // An enemy well right of the aim has its numbers on its left, clear of the buttons down
        // the right edge.
        engine::Vector2 at;
        if (UICon* screen = UICon::instance; screen && screen->WorldToCanvas(_start_pos, at) && at.x > kFlipBeyond)
            sideOffset.x = -sideOffset.x;
        const float s = engine::random::range(kMinScale, kMaxScale);
        if (engine::CanvasGroup* coin = _Gold.get()) coin->setAlpha(0.0f);
        if (label) {
            label->setText("- " + wholeNumber(damage));
            label->setColor(ishead ? engine::Color(1.0f, 0.0f, 0.0f, 0.0f) : engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
        }
        followStart_ = true;
        // In 0.1 s to full, then out over 1.5 s; the number is free once it has faded.
        fade_ = tweens.value(this, 0.0f, 1.0f, 0.1f, [this](float a) { setTextAlpha(a); }).onComplete([this] {
            fade_ = engine::Tweens::of(world()).value(this, 1.0f, 0.0f, 1.5f, [this](float a) { setTextAlpha(a); });
            fade_.onComplete([this] { free(); });
        });
        scale_ = tweens.scale(tf, s, 0.8f);
        const engine::Vector3 from = _start_pos, to = Screen;
        path_ = tweens.value(this, 0.0f, 1.0f, 0.7f, [this, from, to](float k) { _start_pos = from + (to - from) * k; })
                    .setEase(engine::Ease::OutQuad);
    }
    place();
}

// A free number is hidden as well: the canvas pass then skips it instead of drawing it invisible.
void TextMove::free() {
    IsOpen = true;
    object().setActive(false);
}

void TextMove::onLateUpdate() {
    if (!IsOpen) place();
}

void TextMove::place() {
    UICon* screen = UICon::instance;
    engine::Vector2 local;
    if (screen && screen->WorldToCanvas(followStart_ ? _start_pos : Screen, local))
        transform().setLocalPosition(engine::Vector3(local.x + sideOffset.x, local.y + sideOffset.y, 0.0f));
}
