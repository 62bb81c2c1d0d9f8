#pragma once
// GridCon: one line of the kill feed ("You" and the enemy's name, with the head-shot mark), on
// the feed's line template. The feed (GridPanel) fills it with SetGrid; the line keeps itself
// `time` seconds, fades out over 1 s and removes its object.

#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace engine {
class Object;
}

class GridCon final : public engine::Component {
    ENGINE_COMPONENT(GridCon)
public:
    template <class F>
    static void describe(F& f) {
        f.field("playerText", &GridCon::playerText);
        f.field("EnemyText", &GridCon::EnemyText);
        f.field("headShotImage", &GridCon::headShotImage);
    }

    // Fills the line and starts its life: `time` s shown, 1 s fading, then destroyed.
    void SetGrid(const std::string& playerName, const std::string& enemyName, bool isHeadShot);

    engine::Handle<engine::Text> playerText;
    engine::Handle<engine::Text> EnemyText;
    engine::Handle<engine::Object> headShotImage;
    engine::Handle<engine::CanvasGroup> CanvasGroup;
    float time = 10.0f;  // seconds the line stays before it fades

    static constexpr float kFadeSeconds = 1.0f;

private:
    engine::Tween life_;
};
