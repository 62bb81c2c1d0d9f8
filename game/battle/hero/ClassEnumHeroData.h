#pragma once
// The Hero run record the gun controller reads and changes (BattleHooks::heroRecord hands it
// over) is the game's one ClassEnum::HeroData: a second definition here would break the
// one-definition rule.
#include "game/core/data/ClassEnumHeroData.h"
