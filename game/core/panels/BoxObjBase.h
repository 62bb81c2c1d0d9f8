#pragma once
// BoxObjBase: the part of the menu's box-slot widget (the shop's BoxObj, which derives from this)
// that the game manager copies into the save: GameMananger::SynBoxData reads these four fields of
// each widget the menu handed over (GameMananger::Getboxobjs). The widget keeps them current while
// its box counts down.

#include "engine/scene/Component.h"

class BoxObjBase : public engine::Component {
public:
    int ID = 0;                // level of the box in the slot, 0 for an empty slot
    int inedx = 0;             // slot number 1..4
    float Min = 0.0f;          // whole minutes left
    float secondsTime = 0.0f;  // seconds left on top of Min

protected:
    BoxObjBase() = default;
};
