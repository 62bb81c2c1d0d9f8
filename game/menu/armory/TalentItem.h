#pragma once
// ClassEnum::TalentItem: one row of the talent page, on the child of the talent pool named by its
// 1-based number ("1" .. "6"): the name label "Name" (its text up to ":" is the talent's name),
// the price "Money", the level "Add" and the upgrade button "LevelUpButton". Built once per menu
// visit, the first time the talent tab opens; the row's button is bound to the row's index then.

#include "engine/core/Handle.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace ClassEnum {

struct TalentItem {
    engine::Handle<engine::Object> obj;
    engine::Handle<engine::Text> text_Level;  // "Name"
    int Id = 0;                               // 1-based row number
    engine::Handle<engine::Text> text_Money;  // "Money"
    engine::Handle<engine::Text> _lv;         // "Add"
    engine::Handle<engine::Button> btn_LevelUp;  // "LevelUpButton"
};

}  // namespace ClassEnum
