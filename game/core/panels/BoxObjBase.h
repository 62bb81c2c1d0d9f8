#pragma once
// BoxObjBase: the part of the menu's box-slot widget (the shop's BoxObj, which derives from this)
// that the game manager copies into the save: GameMananger::SynBoxData reads these four fields of
// each widget the menu handed over (GameMananger::Getboxobjs). The widget keeps them current while
// its box counts down.
//
// The menu hub also works its slots through this base (the shop's widget overrides the virtual
// operations): it restores the saved boxes into them, puts a won box into the first empty one and
// moves the selection. The base only keeps the four fields.

#include <string>

#include "engine/scene/Component.h"

class BoxObjBase : public engine::Component {
public:
    // BoxObj::Inatance: the slot shows box level `id` with `min` minutes and `seconds` left, as slot
    // number `index`; `nowTime` is the date text of its last copy into the save (empty for a new box).
    virtual void Inatance(int id, float min, int index, float seconds, const std::string& nowTime) {
        (void)nowTime;
        ID = id;
        Min = min;
        inedx = index;
        secondsTime = seconds;
    }
    // BoxObj::CutBox: the slot is selected (true) or deselected.
    virtual void CutBox(bool selected) { (void)selected; }
    // BoxObj::Info: the slot receives the hub (the component that hosts the row) when it is taken.
    virtual void Info(engine::Component& hub) { (void)hub; }
    // BoxObj::GetOpenTime: whole minutes a box of level `id` takes to open; 0 in the base.
    virtual float GetOpenTime(int id) const {
        (void)id;
        return 0.0f;
    }

    int ID = 0;                // level of the box in the slot, 0 for an empty slot
    int inedx = 0;             // slot number 1..4
    float Min = 0.0f;          // whole minutes left
    float secondsTime = 0.0f;  // seconds left on top of Min

protected:
    BoxObjBase() = default;
};
