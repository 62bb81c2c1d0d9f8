/*
 * Fills one kill-feed line, then chains a waiting tween and a fading tween, the last of which
 * destroys the line's object.
 */
#include "game/battle/screen/GridCon.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

void GridCon::SetGrid(const std::string& playerName, const std::string& enemyName, bool isHeadShot) {
    CanvasGroup = engine::Handle<engine::CanvasGroup>(object().getComponent<engine::CanvasGroup>());
    if (engine::Text* t = playerText.get()) t->setText(playerName);
    if (engine::Text* t = EnemyText.get()) t->setText(enemyName);
    if (engine::Object* mark = headShotImage.get()) mark->setActive(isHeadShot);
    auto& tweens = engine::Tweens::of(world());
    // With no setter this tween is just a timer. A line without a CanvasGroup skips the visible
    // fade but is still removed on time.
    life_ = tweens.value(this, time, 0.0f, time).onComplete([this] {
        life_ = engine::Tweens::of(world()).value(this, 1.0f, 0.0f, kFadeSeconds, [this](float a) {
            if (engine::CanvasGroup* g = CanvasGroup.get()) g->setAlpha(a);
        });
        life_.onComplete([this] { world().destroy(&object()); });
    });
}
