#pragma once
// GunSlider: the damage bar of a gun row (on the row's "Damage" child): the damage at the gun's
// level and at the next level as two bars, the damage text with its +20 step, and the clip bars
// and text. Show() reads the gun row and the owned level of gun _id; the gun list calls it each
// time it fills the row.

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/visual/ParticleSystem.h"

struct PlayerInfo;

class GunSlider final : public engine::Component {
    ENGINE_COMPONENT(GunSlider)
public:
    template <class F>
    static void describe(F& f) {
        f.field("_Slider", &GunSlider::_Slider);
        f.field("_Slider2", &GunSlider::_Slider2);
        f.field("_BulletSlider", &GunSlider::_BulletSlider);
        f.field("_BulletSlider2", &GunSlider::_BulletSlider2);
        f.field("_text", &GunSlider::_text);
        f.field("_BulletText", &GunSlider::_BulletText);
        f.field("_par", &GunSlider::_par);
    }

    // Fills the bars and texts of gun _id at its level in `player`. A gun the table lacks leaves
    // them as they are (the gun lookup logs it).
    void Show(const ::PlayerInfo& player);

    engine::Handle<engine::Slider> _Slider;         // damage now
    engine::Handle<engine::Slider> _Slider2;        // damage at the next level
    engine::Handle<engine::Slider> _BulletSlider;   // clip bars, always half
    engine::Handle<engine::Slider> _BulletSlider2;
    engine::Handle<engine::Text> _text;             // damage text
    engine::Handle<engine::Text> _BulletText;       // clip text
    engine::Handle<engine::ParticleSystem> _par;    // not read
    int _id = 0;                                    // gun shown
};
