#pragma once
// GridPanel: the battle screen's kill feed. Each kill adds a line made from `gridPrefabs` (a
// hidden line in the scene) under `gridParent`, whose layout stacks them; lines remove
// themselves 11 s later (GridCon). There is no line limit: each kill adds one.

#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "game/battle/screen/GridCon.h"


class GridPanel final : public engine::Component {
    ENGINE_COMPONENT(GridPanel)
public:
    template <class F>
    static void describe(F& f) {
        f.field("gridPrefabs", &GridPanel::gridPrefabs);
        f.field("gridParent", &GridPanel::gridParent);
    }

    // A new line, popping open sideways over 0.1 s. Null (logged once) without a line template.
    GridCon* ShowKillMsg(const std::string& playerName, const std::string& enemyName, bool isHeadShot);

    engine::Handle<GridCon> gridPrefabs;
    engine::Handle<engine::Transform> gridParent;

private:
    bool warned_ = false;
};
