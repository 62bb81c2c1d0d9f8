/*
 * Carries out the game manager's requests by forwarding them: panels and canvas go to the
 * UiMananger of the manager's own world, sounds to its AudioMananger, and shot effects to the
 * Resource registry.
 */
#include "game/core/GameFramework.h"

#include "engine/scene/World.h"
#include "game/core/audio/AudioMananger.h"
#include "game/core/GameMananger.h"
#include "game/core/resources/Resource.h"
#include "game/core/panels/UiMananger.h"

GameFramework& GameFramework::of(const engine::World& world) {
    static GameFramework core;
    GameFramework* own = world.findService<GameFramework>();
    return own ? *own : core;
}

void GameFramework::startPanels(GameMananger& game) { UiMananger::Get(game.world()).onStart(); }

void GameFramework::openPanel(GameMananger& game, ClassEnum::UIType type) { UiMananger::Get(game.world()).OpenUi(type); }

engine::Transform* GameFramework::canvas(GameMananger& game) { return UiMananger::Get(game.world()).GetCan(); }

void GameFramework::playSound(GameMananger& game, DBMusic id) {
    AudioMananger::GetAudioMananger(game.world()).SoundPlay(id, 1.0f, nullptr, 1.0f);
}

std::shared_ptr<const engine::Template> GameFramework::shotEffect(int id) {
    // A missing registry gives null just as a missing template does, so a caller has a single case
    // to test.
    const Resource* resource = Resource::Get();
    if (!resource) return nullptr;
    return id == 0 ? resource->bulletParsystem : resource->GetShotEffects(id);
}
