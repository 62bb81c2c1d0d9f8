/*
 * Stores one non-owning screen pointer per world in a world service, so a screen must be withdrawn
 * before it is destroyed or later lookups would return a dangling pointer.
 */
#include "game/battle/screen/BattleScreen.h"

#include "engine/scene/World.h"

namespace {

// Where a world keeps its published screen; added by the first publish.
struct BattleScreenSlot final : engine::WorldService {
    BattleScreen* screen = nullptr;
};

}  // namespace

BattleScreen* BattleScreen::of(const engine::World& world) {
    const BattleScreenSlot* slot = world.findService<BattleScreenSlot>();
    return slot ? slot->screen : nullptr;
}

void BattleScreen::publish(engine::World& world, BattleScreen& screen) {
    BattleScreenSlot* slot = world.findService<BattleScreenSlot>();
    if (!slot) slot = &world.addService<BattleScreenSlot>();
    slot->screen = &screen;
}

void BattleScreen::withdraw(engine::World& world, const BattleScreen& screen) {
    BattleScreenSlot* slot = world.findService<BattleScreenSlot>();
    // If a new screen is published before the old one withdraws, the address test keeps the new
    // pointer in place.
    if (slot && slot->screen == &screen) slot->screen = nullptr;
}
