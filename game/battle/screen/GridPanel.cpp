/*
 * Copies the hidden template line for each kill, starts its opening tween and hands the texts to
 * GridCon, which from then on runs the line's life.
 */
#include "game/battle/screen/GridPanel.h"

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/battle/screen/GridCon.h"

GridCon* GridPanel::ShowKillMsg(const std::string& playerName, const std::string& enemyName, bool isHeadShot) {
    GridCon* model = gridPrefabs.get();
    // Without an assigned parent the lines go under this object.
    engine::Transform* parent = gridParent.get() ? gridParent.get() : &transform();
    if (!model) {
        if (!warned_) engine::log::warning("GridPanel: no kill-feed line template; kills are not listed");
        warned_ = true;
        return nullptr;
    }
    engine::Object* line = world().instantiate(model->object(), parent);
    // The template is hidden, so its copy has to be activated before it can show.
    line->setActive(true);
    line->transform().setLocalScale(engine::Vector3(0.0f, 1.0f, 1.0f));
    engine::Tweens::of(world()).scaleX(line->transform(), 1.0f, 0.1f).setEase(engine::Ease::Linear);
    GridCon* con = line->getComponent<GridCon>();
    if (con) con->SetGrid(playerName, enemyName, isHeadShot);
    return con;
}
