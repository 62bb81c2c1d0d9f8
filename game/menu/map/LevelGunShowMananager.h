#pragma once
// LevelGunShowMananager: the widget beside the stage map that previews the gun the next gift level
// brings (level 10: AK47, 20: AWM, 30: MG34): its picture, icon, damage and magazine. Hidden from
// level 31 on. It fills itself once, when it first runs.

#include <memory>
#include <optional>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

class LevelGunShowMananager final : public engine::Component {
    ENGINE_COMPONENT(LevelGunShowMananager)
public:
    template <class F>
    static void describe(F& f) {
        f.field("_AK47", &LevelGunShowMananager::_AK47);
        f.field("_AWM", &LevelGunShowMananager::_AWM);
        f.field("_MG34", &LevelGunShowMananager::_MG34);
        f.field("_name", &LevelGunShowMananager::_name);
        f.field("_icon", &LevelGunShowMananager::_icon);
        f.field("_des", &LevelGunShowMananager::_des);
        f.field("_damage", &LevelGunShowMananager::_damage);
        f.field("_bullet", &LevelGunShowMananager::_bullet);
    }

    // The gift of the milestone after `wave`: gun id, picture (0 AK47, 1 AWM, 2 MG34) and milestone;
    // none from level 31 on.
    struct Gift {
        int gunId = 0;
        int picture = 0;
        int milestone = 0;
    };
    static std::optional<Gift> giftFor(int wave);

    std::shared_ptr<const engine::Sprite> _AK47, _AWM, _MG34;
    engine::Handle<engine::Image> _name, _icon;
    engine::Handle<engine::Text> _des, _damage, _bullet;

protected:
    void onStarted() override;
};
