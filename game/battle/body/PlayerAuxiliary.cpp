/*
 * Shows or hides three animated figures according to a stored kind and fires the matching
 * animation triggers. Info hides figures before Active sends triggers, and kind One changes no
 * figure.
 */
#include "game/battle/body/PlayerAuxiliary.h"

#include "engine/scene/Object.h"

PlayerAuxiliary* PlayerAuxiliary::_instance = nullptr;

namespace {

void show(engine::Handle<engine::Animator>& figure, bool shown) {
    if (engine::Animator* a = figure.get()) a->object().setActive(shown);
}

void trigger(engine::Handle<engine::Animator>& figure, const char* name) {
    if (engine::Animator* a = figure.get()) a->setTrigger(name);
}

}  // namespace

void PlayerAuxiliary::Info(ClassEnum::Type kind) {
    // Stored before Active is called, because Active takes no argument and picks its triggers from
    // this field.
    type_ = kind;
    switch (kind) {
    case ClassEnum::Type::ZhiLiao:
        show(_caidan, false);
        break;
    case ClassEnum::Type::ChaiDan:
        show(_player, false);
        show(_shangyuanAndZhadan, false);
        break;
    case ClassEnum::Type::One:
        break;
    }
    Active();
}

void PlayerAuxiliary::Active() {
    switch (type_) {
    case ClassEnum::Type::ZhiLiao:
        trigger(_player, "jiuzhi");
        trigger(_shangyuanAndZhadan, "tangzhe");
        break;
    case ClassEnum::Type::ChaiDan:
        trigger(_caidan, "chaibao");
        break;
    case ClassEnum::Type::One:
        break;
    }
}
