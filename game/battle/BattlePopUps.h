#pragma once
// Registers the battle's pop-up panels (the revive offer, the gun try-out and the level
// briefing) as component types; called once from registerBattleComponents at set-up.

void registerBattlePopUps();
