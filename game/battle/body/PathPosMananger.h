#pragma once
// PathPosMananger: the root of the level's path template ("Player" + level), reached through
// _instance. Its PathRedact children, in walking order, are the player's path; when created it
// places the player rig (Resource.playerpefab) at the path's start with the local scale Scale,
// and the body's walk takes the points one by one through GetPath. A template without points
// would leave a battle that can't end (the body never walks, no wave opens): the level is
// refused with one line naming the template, and the menu comes back.

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class PathRedact;

class PathPosMananger final : public engine::Component {
    ENGINE_COMPONENT(PathPosMananger)
public:
    template <class F>
    static void describe(F& f) {
        f.field("Scale", &PathPosMananger::Scale);
    }
    static PathPosMananger* _instance;

    // The next point of the walk, advancing; null once the path is walked or a point is missing.
    PathRedact* GetPath();
    void AddPath(PathRedact* point);

    std::vector<engine::Handle<PathRedact>> pathRedacts;  // the points in walking order
    engine::Vector3 tranpos{0.0f};
    engine::Vector3 rotate{0.0f};
    engine::Vector3 Scale{1.0f};

protected:
    void onCreated() override;
    void onDestroyed() override;

private:
    int index = 0;
    bool isopen = true;  // place the rig when created
};
