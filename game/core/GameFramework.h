#pragma once
// GameFramework: what the game manager asks of the panel framework, audio and the resource
// registry, as a world service. The base class is the real thing (UiMananger, AudioMananger,
// Resource); a world without a GameFramework of its own uses it. Tests add one that records or
// replaces single calls.
//
// Called on the main thread by GameMananger at each use.

#include <memory>

#include "engine/scene/WorldService.h"
#include "game/core/data/ClassEnumUIType.h"
#include "game/core/audio/DBMusic.h"

namespace engine {
class Template;
class Transform;
class World;
}  // namespace engine
class GameMananger;

class GameFramework : public engine::WorldService {
public:
    // The world's framework, or a shared one made of this library's calls (it holds no state).
    static GameFramework& of(const engine::World& world);

    // UiMananger::Get then onStart, run at the manager's first start, before any panel registers.
    virtual void startPanels(GameMananger& game);
    // UiMananger::OpenUi.
    virtual void openPanel(GameMananger& game, ClassEnum::UIType type);
    // UiMananger::GetCan: the scene's canvas, or null (tips and power changes are then only logged).
    virtual engine::Transform* canvas(GameMananger& game);
    // AudioMananger::SoundPlay(id, volume 1, no parent, pitch 1): a one-shot, not positioned.
    virtual void playSound(GameMananger& game, DBMusic id);
    // The shot effect template: Resource::bulletParsystem for 0, else Resource::GetShotEffects(id);
    // null when there is none.
    virtual std::shared_ptr<const engine::Template> shotEffect(int id);
};
