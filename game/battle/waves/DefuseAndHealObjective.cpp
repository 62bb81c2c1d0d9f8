/*
 * Keeps the hit points and countdown of a level's objective and reports its loss to the player's
 * body. Info loads the level's row and resets the clock; SetHp has to fill the bar before hits
 * count. After that Damage drains the bar, while on a ChaiDan level the physics step drives
 * Active. Both ways to lose meet in Exit, which also stops the clock. A hit's floating label
 * animates and destroys itself.
 */
#include "game/battle/waves/DefuseAndHealObjective.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/battle/body/PlayerMove.h"
#include "game/battle/screen/BattleScreen.h"
#include "game/core/data/Data.h"
#include "game/core/GameMananger.h"
#include "game/core/panels/TweenHelp.h"

SpecificWaveMananger* SpecificWaveMananger::_instance = nullptr;

std::string TextMoveSpacal::Label(float damage) {
    if (damage == 0.0f) return "MISS";
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "- %.1f", static_cast<double>(damage));
    return buffer;
}

void TextMoveSpacal::Info(float damage) {
    engine::Text* label = _Text.get();
    if (!label) {
        world().destroy(&object());
        return;
    }
    label->setText(Label(damage));
    engine::Tweens& tweens = engine::Tweens::of(world());
    engine::Handle<engine::Object> self(&object());
    // The handle tells whether the object still exists when the sequence ends; `this` is touched
    // only after that check passes.
    tweens.sequence(&label->transform())
        .append(tweens.localMoveY(label->transform(), -52.7f, 1.0f))
        .append(tweens.fade(*label, 0.0f, 0.5f))
        .onComplete([self, this] {
            if (engine::Object* o = self.get()) world().destroy(o);
        });
}

void SpecificWaveMananger::onCreated() {
    _instance = this;
    Info();
}

void SpecificWaveMananger::onDestroyed() {
    if (_instance == this) _instance = nullptr;
}

void SpecificWaveMananger::Info() {
    _instance = this;
    const int level = GameMananger::Instance ? GameMananger::Instance->GetSceneIndex() : 0;
    const ::SceneData* row = Data::GetSceneData(level);
    SceneData = row ? *row : ::SceneData{};
    // Without a row the type is forced to One, so neither the icon branches below nor the clock in
    // onFixedUpdate apply.
    if (!row) SceneData.Type = ClassEnum::Type::One;
    if (SceneData.Type == ClassEnum::Type::ZhiLiao) {
        if (engine::Image* icon = _icon.get()) icon->setSprite(_zhiliao);
        if (engine::Image* back = _timeImage.get()) back->object().setActive(false);
        if (engine::Text* clock = _time_Text.get()) clock->object().setActive(false);
    } else if (SceneData.Type == ClassEnum::Type::ChaiDan) {
        if (engine::Image* icon = _icon.get()) icon->setSprite(_caidan);
    }
    _Time = SceneData.WaveTime;
    _sec = 0;
    _sunsec = 0.0f;
    clockStopped_ = false;
}

void SpecificWaveMananger::SetHp(float Hp) {
    _Maxhp = _hp = Hp;
    if (engine::Image* bar = _slider.get()) bar->setFillAmount(1.0f);
}

void SpecificWaveMananger::Damage(float damage) {
    // _hp starts at 0, so hits before SetHp are ignored, as are those after the bar has emptied.
    // With 100 points, a hit of 12.3 leaves 87.7 and the bar moves to 0.877 over half a second.
    if (_hp <= 0.0f) return;
    if (_hpTween.isActive()) _hpTween.complete();
    _hp = std::clamp(_hp - damage, 0.0f, _Maxhp);
    engine::Tweens& tweens = engine::Tweens::of(world());
    if (engine::Image* bar = _slider.get())
        _hpTween = TweenHelp::AddTweenKillEase(tweens.fillAmount(*bar, _Maxhp > 0.0f ? _hp / _Maxhp : 0.0f, 0.5f));
    if (_damageprefab) {
        engine::Object* copy = world().instantiate(_damageprefab->root(), &transform());
        copy->transform().setLocalPosition(_damageprefab->root().transform().localPosition());
        copy->transform().setLocalScale(engine::Vector3(2.3f));
        copy->setActive(true);
        if (TextMoveSpacal* text = copy->getComponent<TextMoveSpacal>()) text->Info(damage);
    } else if (!warnedNoText_) {
        warnedNoText_ = true;
        engine::log::warning("SpecificWaveMananger: no floating-text template; hits are not shown");
    }
    if (_hp <= 0.0f) Exit();
}

void SpecificWaveMananger::onFixedUpdate() {
    if (SceneData.Type == ClassEnum::Type::ChaiDan) Active();
}

// _Time counts the whole minutes beyond the current one, _sec the seconds left in it. A WaveTime
// of 2 becomes _Time 1 and _sec 60 on the first step, shown as 02:00; a minute later they are 0
// and 60, shown as 01:00. When both reach 0, _Time turns -1, which marks the clock as run out and
// makes later steps return at once.
void SpecificWaveMananger::Active() {
    if (_Time < 0 || clockStopped_) return;
    _sunsec += static_cast<float>(time().fixedDeltaTime);
    // A second is 50 steps of 0.02 s; their float sum falls a hair short of 1, which would
    // stretch every second by a step.
    if (_sunsec >= 1.0f - 1e-4f) {
        _sec -= 1;
        _sunsec = 0.0f;
    }
    // Called on each physics step, not once a second, from _sec 10 of the last minute on.
    if (_Time <= 0 && _sec <= 10)
        if (BattleScreen* ui = BattleScreen::of(world())) ui->HitSpnieShow2();
    if (_sec >= 1) {
        showClock();
        return;
    }
    if (_Time == 0) {
        _Time = -1;
        if (engine::Text* clock = _time_Text.get()) clock->setText("00:00");
        Exit();
    } else {
        _Time -= 1;
        _sec = 60;
        showClock();
    }
}

std::string SpecificWaveMananger::ClockText() const {
    if (_Time < 0) return "00:00";
    const int total = std::max(0, _Time * 60 + _sec);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", total / 60, total % 60);
    return buffer;
}

void SpecificWaveMananger::showClock() {
    if (engine::Text* clock = _time_Text.get()) clock->setText(ClockText());
}

void SpecificWaveMananger::Exit() {
    // The counter goes up before the body is called, so a second loss, even one raised from inside
    // that call, ends here.
    if (exits > 0) return;
    ++exits;
    clockStopped_ = true;
    if (PlayerMove* body = PlayerMove::playerMove) body->SpecialWaveExit();
}
