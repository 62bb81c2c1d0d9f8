/*
 * Finds the service that is told how a battle ended; the shared fallback turns the report into a
 * logged warning with the result.
 */
#include "game/core/BattleOutcome.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

BattleOutcome& BattleOutcome::of(const engine::World& world) {
    static BattleOutcome none;
    BattleOutcome* outcome = world.findService<BattleOutcome>();
    return outcome ? *outcome : none;
}

void BattleOutcome::GameOver(bool won) {
    engine::log::warning(std::string("BattleOutcome: the battle ended (") + (won ? "won" : "lost") +
                         ") with no game manager to tell");
}
