#pragma once
// PathPosMananger: the root of the level's path template ("Player" + level): its PathRedact
// children, in walking order, are the player's path; Scale is the local scale given to the rig it
// places at the path's start. This is the template's data; the body's walk reads it.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class PathPosMananger final : public engine::Component {
    ENGINE_COMPONENT(PathPosMananger)
public:
    template <class F>
    static void describe(F& f) {
        f.field("Scale", &PathPosMananger::Scale);
    }
    engine::Vector3 Scale{1.0f};
};
