#pragma once
// BattleOutcome: how a battle reports its end to the core, as a world service. The game manager
// provides the real one when it is enabled (its GameOver); tests hand in a recording one. A world
// without one, or whose manager is gone, only logs the outcome.
//
// Called on the main thread by the wave manager when the last wave is cleared (won) and by the
// gun controller's death state when its camera tilt ends (lost), at each use, so a service added
// later is the one used.

#include "engine/scene/WorldService.h"

namespace engine {
class World;
}

class BattleOutcome : public engine::WorldService {
public:
    // The world's service, or a shared one that only logs (it holds no state).
    static BattleOutcome& of(const engine::World& world);

    // GameMananger::GameOver: the battle ended, `won` true on a win. This base logs a warning.
    virtual void GameOver(bool won);
};
