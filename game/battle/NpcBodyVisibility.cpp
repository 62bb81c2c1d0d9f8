/*
 * Passes a renderer's visibility changes to the owning enemy, with seen_ dropping repeats so that
 * each loss of view follows a matching sighting.
 */
#include "game/battle/NpcBodyVisibility.h"

#include "engine/scene/Object.h"
#include "game/battle/NpcBasic.h"

void NpcBodyVisibility::onBecameVisible() {
    if (seen_) return;
    seen_ = true;
    if (NpcBasic* npc = owner.get()) npc->bodyPartSeen(true);
}

void NpcBodyVisibility::onBecameInvisible() {
    if (!seen_) return;
    seen_ = false;
    if (NpcBasic* npc = owner.get()) npc->bodyPartSeen(false);
}
