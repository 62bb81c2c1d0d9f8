/*
 * Owns the player's path in a level: it collects the points, places the player rig at the start
 * and hands the points out in order. onCreated has to run first, since it publishes _instance and
 * resets index; each successful GetPath call then moves index on by one. A template without points
 * sends the game back to the menu before a rig is made.
 */
#include "game/battle/body/PathPosMananger.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/battle/body/PathRedact.h"
#include "game/core/flow/LoadScene.h"
#include "game/core/resources/PathTools.h"
#include "game/core/resources/Resource.h"

PathPosMananger* PathPosMananger::_instance = nullptr;

namespace {
constexpr std::string_view kCloneSuffix = "(Clone)";  // what World::instantiate adds to a copy's name
}  // namespace

void PathPosMananger::onCreated() {
    _instance = this;
    index = 0;
    // The children are searched only when the list is empty, so points already listed are neither
    // replaced nor added twice.
    if (pathRedacts.empty())  // the template lists its points as its PathRedact children
        for (PathRedact* point : object().getComponentsInChildren<PathRedact>(true)) pathRedacts.emplace_back(point);
    if (pathRedacts.empty()) {
        // Without a point the body never walks and no wave ever opens: the battle could not end.
        std::string name = object().name();
        // Cuts the copy's suffix so that the log names the template itself: "Player3(Clone)"
        // becomes "Player3".
        if (name.ends_with(kCloneSuffix)) name.resize(name.size() - kCloneSuffix.size());
        engine::log::error(engine::log::concat("PathPosMananger: path template ", name, " of ",
                                               ABFrameWork::PathTools::AB_PlayerPath,
                                               " holds no path points; the level is refused, back to StartScene"));
        LoadScene::CutScene(world(), "StartScene");
        return;
    }
    if (!isopen) return;
    Resource* resource = Resource::Get();
    if (!resource || !resource->playerpefab) {
        engine::log::error("PathPosMananger: no player rig template; the level has no player");
        return;
    }
    // The rig stands on the child "1" when the path has one, else on its first point.
    engine::Transform* start = transform().find("1");
    if (!start && !pathRedacts.empty() && pathRedacts.front().get()) start = &pathRedacts.front().get()->transform();
    // The rig becomes a child of this object, so a start point directly below it shares the same
    // local space and its local position can be copied unchanged.
    engine::Object* rig = world().instantiate(resource->playerpefab->root(), &transform());
    if (start) {
        rig->transform().setLocalPosition(start->localPosition());
        rig->transform().setRotation(start->rotation());
    }
    rig->transform().setLocalScale(Scale);
    // Activation comes last, so a rig whose template is inactive wakes up already placed, turned
    // and scaled.
    rig->setActive(true);
}

void PathPosMananger::onDestroyed() {
    // If a newer path has already taken over _instance, destroying this one must not clear it.
    if (_instance == this) _instance = nullptr;
}

PathRedact* PathPosMananger::GetPath() {
    if (pathRedacts.empty())
        for (PathRedact* point : object().getComponentsInChildren<PathRedact>(true)) pathRedacts.emplace_back(point);
    if (index >= static_cast<int>(pathRedacts.size())) return nullptr;
    PathRedact* point = pathRedacts[static_cast<std::size_t>(index)].get();
    // A dead handle returns null without advancing index, so later calls stop at the same entry
    // and do not skip ahead. With three live points, the calls return entries 0, 1 and 2, then
    // null.
    if (!point) return nullptr;
    ++index;
    return point;
}

void PathPosMananger::AddPath(PathRedact* point) {
    if (!point) return;
    // Compares the objects behind the handles, so adding a listed point again changes nothing and
    // the body doesn't walk to it twice.
    if (std::none_of(pathRedacts.begin(), pathRedacts.end(), [point](const auto& h) { return h.get() == point; }))
        pathRedacts.emplace_back(point);
}
