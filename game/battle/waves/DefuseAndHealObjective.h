#pragma once
// SpecificWaveMananger: the objective of a defuse or heal level, one in every level scene, reached
// through _instance. On such a level every hit meant for the player lands on the objective's bar
// instead (the body hands it over); a defuse level also runs a clock of whole minutes in physics
// steps. The level is lost when the bar empties or the clock runs out: Exit hands that to the
// body, once. On an ordinary level (type One) it stays idle.
//
// TextMoveSpacal is the floating "- 12.3" (or "MISS") shown for each hit.

#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneDocument.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/core/data/SceneData.h"

class TextMoveSpacal final : public engine::Component {
    ENGINE_COMPONENT(TextMoveSpacal)
public:
    template <class F>
    static void describe(F& f) {
        f.field("_Text", &TextMoveSpacal::_Text);
    }
    // The label of a hit: "- " and the damage to one decimal, "MISS" for a blocked one.
    static std::string Label(float damage);
    // Shows one hit: the label rises to local height -52.7 over 1 s, fades over 0.5 s, and the
    // object removes itself.
    void Info(float damage);

    engine::Handle<engine::Text> _Text;
};

class SpecificWaveMananger final : public engine::Component {
    ENGINE_COMPONENT(SpecificWaveMananger)
public:
    template <class F>
    static void describe(F& f) {
        f.field("_time_Text", &SpecificWaveMananger::_time_Text);
        f.field("_icon", &SpecificWaveMananger::_icon);
        f.field("_slider", &SpecificWaveMananger::_slider);
        f.field("_caidan", &SpecificWaveMananger::_caidan);
        f.field("_zhiliao", &SpecificWaveMananger::_zhiliao);
        f.field("_timeImage", &SpecificWaveMananger::_timeImage);
        f.field("_damageprefab", &SpecificWaveMananger::_damageprefab);
    }
    static SpecificWaveMananger* _instance;

    void Info();
    // The objective gets `Hp` hit points and a full bar (the body's own maximum).
    void SetHp(float Hp);
    // One hit redirected from the body.
    void Damage(float damage);
    // One physics step of the defuse clock.
    void Active();
    // The objective is lost; the body's loss follows. Runs once.
    void Exit();
    // The battle is over either way: the clock holds where it is.
    void StopClock() { clockStopped_ = true; }

    // The clock as shown, "MM:SS" of `_Time` x 60 + `_sec` seconds.
    std::string ClockText() const;

    engine::Handle<engine::Text> _time_Text;
    engine::Handle<engine::Image> _icon;
    engine::Handle<engine::Image> _slider;
    ::SceneData SceneData;
    std::shared_ptr<const engine::Sprite> _caidan;
    std::shared_ptr<const engine::Sprite> _zhiliao;
    engine::Handle<engine::Image> _timeImage;
    float _Maxhp = 0.0f;
    float _hp = 0.0f;
    int _Time = 0;
    int _sec = 0;
    float _sunsec = 0.0f;
    std::shared_ptr<const engine::Template> _damageprefab;
    engine::Tween _hpTween;

    int exits = 0;  // how often the objective was lost (0 or 1)

protected:
    void onCreated() override;
    void onFixedUpdate() override;
    void onDestroyed() override;

private:
    void showClock();
    bool clockStopped_ = false;
    bool warnedNoText_ = false;
};
