// UICon, the enemy feedback half: hit and kill markers, kill feed and medals, floating enemy
// numbers, the Gold level's counter, the enemy counter and pointer, the enemy hit-point bar, the
// elite countdown markers and the warning and flash-bang overlays.

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/battle/screen/CdTime.h"
#include "game/battle/screen/GridPanel.h"
#include "game/battle/enemies/NpcBasic.h"
#include "game/battle/body/PlayerMove.h"
#include "game/battle/screen/TextMove.h"
#include "game/battle/screen/UICon.h"
#include "game/battle/waves/WaveMnanger.h"
#include "game/core/audio/AudioMananger.h"
#include "game/core/data/Data.h"
#include "game/core/GameMananger.h"

namespace {
// A null image gives a null transform, so callers need one test to cover both a reference left out
// and its transform.
engine::Transform* tfOf(engine::Image* image) { return image ? &image->object().transform() : nullptr; }
}  // namespace

// ---- Hit and kill markers -------------------------------------------------------------------------

void UICon::KillNpcImageCutRed(bool isHead) {
    // Only the colour changes here. Whether the marker is seen depends on its scale, which
    // OpenHitNpcSinght() sets, so this may be called before or after the flash.
    lastHitWasHead = isHead;
    // The marker may be drawn by several images (the bars of a cross): all take the colour.
    if (engine::Image* marker = _SightHitNpc_image.get())
        for (engine::Image* part : marker->object().getComponentsInChildren<engine::Image>(true))
            part->setColor(isHead ? engine::Color(1.0f, 0.0f, 0.0f, 1.0f) : engine::Color::white());
}

void UICon::OpenHitNpcSinght() {
    ++hitMarkers;
    hitMarkerShown = true;
    // The shrink of the previous hit has to stop first, or it would go on pulling down the scale
    // set to 1 below. Under fast fire, with hits less than 0.08 s apart, each restart falls inside
    // the delay and the marker stays at full size.
    _SightHitNpcTween.kill();
    engine::Transform* tf = tfOf(_SightHitNpc_image.get());
    if (!tf) return;
    tf->setLocalScale(engine::Vector3(1.0f));
    _SightHitNpcTween = engine::Tweens::of(world()).scale(*tf, 0.0f, 0.05f).setDelay(0.08f);
}

void UICon::CloseHitNpcKillNpc() {
    ++killMarkers;
    auto& tweens = engine::Tweens::of(world());
    if (engine::Transform* hit = tfOf(_SightHitNpc_image.get())) tweens.scale(*hit, 0.0f, 0.1f);
    if (engine::Transform* kill = tfOf(_SightKillNpc_image.get())) {
        // The kill marker stands at full size for 0.1 s, the time the hit marker's shrink above
        // takes, then shrinks itself and is gone 0.2 s after the kill.
        kill->setLocalScale(engine::Vector3(1.0f));
        tweens.scale(*kill, 0.0f, 0.1f).setDelay(0.1f);
    }
    // This is the overload with a flag, which turns the aim marker white again; the one without
    // arguments would flash the hit marker and count another hit.
    OpenHitNpcSinght(false);
}

// ---- Kill feed and medals -------------------------------------------------------------------------

void UICon::TestShowKillMsg(bool isHead) { ShowKillMsg("You", Data::GetNpcName(), isHead); }

void UICon::ShowKillMsg(const std::string& playerName, const std::string& enemyName, bool isHeadShot) {
    ++kills;
    // The feed is optional: without it the kill is still counted and the medal still plays.
    if (GridPanel* feed = gridPanel.get()) feed->ShowKillMsg(playerName, enemyName, isHeadShot);
    MedalSequenceTween(isHeadShot);
}

// One sequence serves both medals, and insert() places each tween at a time counted from its
// start. A medal pops up in the first 0.1 s, stands until 1.0 s and is gone at 1.1 s. The gold one
// adds the glow and the head-shot count.
void UICon::MedalSequenceTween(bool isHeadShot) {
    lastMedalGold = isHeadShot;
    // The glow's tint as the layout gave it, before any medal changes its colour.
    if (!glowTint_)
        if (const engine::Image* glow = headGoldShow_Image.get()) glowTint_ = glow->color();
    // Completing the old sequence puts its images in their end state, faded and shrunk to nothing,
    // before new ones are prepared. This matters when a silver medal interrupts a gold one, as the
    // silver branch never touches the gold image or the count. Done after ready(), it could
    // overwrite the fresh start values.
    sequence.complete();
    sequence.kill();
    auto& tweens = engine::Tweens::of(world());
    engine::Sequence s = tweens.sequence(this);
    // Opaque white undoes the fade that ended the medal's last showing, and scale 0 lets it pop up
    // from nothing.
    const auto ready = [](engine::Image* medal) {
        medal->setColor(engine::Color::white());
        medal->object().transform().setLocalEulerAngles(engine::Vector3(0.0f));
        medal->object().transform().setLocalScale(engine::Vector3(0.0f));
    };
    if (isHeadShot) {
        if (engine::Text* count = _headcount_text.get()) {
            GameMananger* game = GameMananger::Instance;
            // The count is shown as it stands at this moment; nothing here raises it. Without a
            // game manager the text reads "X0".
            count->setText("X" + std::to_string(game ? game->GetGameData().headCount : 0));
        }
        // The burst runs outside the sequence, so completing or killing the sequence does not stop
        // it.
        if (engine::ParticleSystem* burst = HitEffects.get()) burst->play();
        engine::Image* gold = headShotImage.get();
        engine::Image* glow = headGoldShow_Image.get();
        engine::RectTransform* countCon = _headcounttext_con.get();
        if (gold) ready(gold);
        if (glow) {
            // The glow keeps the layout's gold tint: plain white read as an empty pale disc.
            engine::Color tint = glowTint_.value_or(engine::Color::white());
            tint.a = 1.0f;
            glow->setColor(tint);
            glow->object().transform().setLocalScale(engine::Vector3(1.44f));
        }
        // The count starts almost flat, at a tenth of its height, and unfolds upwards from 0.2 s
        // to 0.3 s, after the medal and the glow have had their turn.
        if (countCon) countCon->transform().setLocalScale(engine::Vector3(1.44f, 0.1f, 1.44f));
        if (gold) s.insert(0.0f, tweens.scale(gold->object().transform(), 1.0f, 0.1f).setEase(engine::Ease::OutCubic));
        if (glow) s.insert(0.1f, tweens.scale(glow->object().transform(), 1.44f, 0.1f).setEase(engine::Ease::OutCubic));
        if (countCon) s.insert(0.2f, tweens.scaleY(countCon->transform(), 1.44f, 0.1f).setEase(engine::Ease::OutCubic));
        if (gold) {
            s.insert(1.0f, tweens.fade(*gold, 0.0f, 0.1f));
            s.insert(1.0f, tweens.scale(gold->object().transform(), 0.0f, 0.1f).setEase(engine::Ease::OutCubic));
        }
        if (countCon) s.insert(1.0f, tweens.scaleY(countCon->transform(), 0.0f, 0.1f));
        // The glow goes with the medal it lights: left on its own it was a blank disc for half a
        // second at the medal's place.
        if (glow) s.insert(1.0f, tweens.fade(*glow, 0.0f, 0.1f));
        // The empty callback draws nothing; it stretches the sequence to 1.6 s, half a second
        // beyond the last tween.
        s.insertCallback(1.6f, [] {});
    } else {
        engine::Image* silver = notHeadShotImage.get();
        if (silver) ready(silver);
        // Zero alpha hides the glow under a silver medal. The colour is overwritten too, which is
        // why the head-shot branch sets the tint again each time.
        if (engine::Image* glow = headGoldShow_Image.get()) glow->setColor(engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
        if (silver) {
            s.insert(0.0f, tweens.scale(silver->object().transform(), 1.0f, 0.1f).setEase(engine::Ease::OutCubic));
            s.insert(1.0f, tweens.fade(*silver, 0.0f, 0.1f));
            s.insert(1.0f, tweens.scale(silver->object().transform(), 0.0f, 0.1f).setEase(engine::Ease::OutCubic));
        } else {
            // With no silver image the sequence would be empty; the callback gives it the 1.1 s it
            // lasts with one.
            s.insertCallback(1.1f, [] {});
        }
    }
    sequence = s;
}

// ---- Floating numbers -----------------------------------------------------------------------------

TextMove* UICon::takeTextMove() {
    // IsOpen marks a pooled number that is free to be used again. The first free one wins, and
    // entries whose object is gone are skipped. When none is free a new copy is made below, so the
    // pool grows to the largest number shown at once.
    for (const auto& h : textMoves)
        if (TextMove* t = h.get(); t && t->IsOpen) return t;
    TextMove* model = hpshowPre.get();
    // Without a model nothing can be drawn; HpMove() has already recorded the number by then.
    if (!model) return nullptr;
    engine::Transform* parent = rect.get() ? &rect.get()->transform() : &transform();
    engine::Object* made = world().instantiate(model->object(), parent);
    made->setActive(true);
    TextMove* number = made->getComponent<TextMove>();
    if (!number) return nullptr;
    // MStart() runs once for each copy, before its first Move(); a number taken from the pool
    // again does not repeat it.
    number->MStart();
    textMoves.emplace_back(number);
    return number;
}

void UICon::HpMove(float amount, const engine::Vector3& pos, bool isGold, bool isHead) {
    floatingNumbers.push_back({amount, isGold, isHead});
    if (TextMove* number = takeTextMove()) number->Move(amount, pos, isGold, isHead);
}

void UICon::ShowGoldWaveAwared(int count) {
    // The running total is kept apart from the label, so it also counts when the scene has no
    // label.
    goldShown += count;
    engine::Text* label = _GoldWaveText.get();
    if (!label) return;
    // The label's own text is the starting value. A text that does not begin with a number reads
    // as 0.
    const int start = std::atoi(label->text().c_str());
    const int end = start + count;
    goldTween_.kill();
    goldTween_ = engine::Tweens::of(world())
                     .value(this, static_cast<float>(start), static_cast<float>(end), 1.0f,
                            [this](float v) {
                                if (engine::Text* t = _GoldWaveText.get()) t->setText(std::to_string(static_cast<int>(v)));
                            })
                     .onComplete([this, end] {
                         // The steps cut the fraction off, so 149.9 shows as 149; the last write
                         // sets the exact whole number.
                         if (engine::Text* t = _GoldWaveText.get()) t->setText(std::to_string(end));
                     });
}

// ---- Enemy counter and pointer --------------------------------------------------------------------

void UICon::SetEmemyText(int max, int min) {
    // Finishing the old tween first makes the new one start from the previous target rather than
    // from halfway. With max 12 and min 3 the text reads "3/12" at once and the fill moves to 0.25
    // over 0.2 s; a max of 0 gives an empty fill instead of a division by zero.
    _enemyCountTween.complete();
    _enemyCountTween.kill();
    if (engine::Image* fill = _enemyCountSlider.get())
        _enemyCountTween = engine::Tweens::of(world())
                               .fillAmount(*fill, max > 0 ? static_cast<float>(min) / static_cast<float>(max) : 0.0f, 0.2f)
                               .setEase(engine::Ease::Linear);
    if (engine::Text* t = _enemyCountText.get()) t->setText(std::to_string(min) + "/" + std::to_string(max));
}

void UICon::onFixedUpdate() { NpcPointTo(); }

void UICon::NpcPointTo() {
    // Two references with nearly the same name work together: pointToIamge is the image that
    // fades, pointoIamge the rectangle that is moved and turned. Both are needed.
    engine::Image* pointer = pointToIamge.get();
    engine::RectTransform* pointerRect = pointoIamge.get();
    if (!pointer || !pointerRect) return;
    auto& tweens = engine::Tweens::of(world());
    WaveMnanger* waves = WaveMnanger::_instance;
    engine::Transform* target = waves ? waves->GetTargetObj() : nullptr;
    const PlayerMove* body = PlayerMove::playerMove;
    if (!target || (body && body->hp <= 0.0f)) {
        // This runs every physics step, so the isTweening() test keeps a fade from being started
        // again on each one. A fade already running is left to finish before the opposite one
        // begins.
        if (pointer->alpha() > 0.0f && !tweens.isTweening(pointer)) tweens.fade(*pointer, 0.0f, 0.1f);
        return;
    }
    if (pointer->alpha() == 0.0f && !tweens.isTweening(pointer)) tweens.fade(*pointer, 1.0f, 0.3f);
    // Read before the move below: x and y feed the angle, and z is passed on unchanged.
    const engine::Vector3 p = pointerRect->transform().localPosition();
    engine::Vector2 q;
    WorldToCanvas(target->position(), q);  // behind the camera the point still says which side
    // The pointer sits at the left or right edge of the canvas, turned towards the target.
    const float half = rect.get() ? rect.get()->size().x * 0.5f : 640.0f;
    // The pointer stays one pointer width inside the edge: on a canvas 1280 wide with a pointer 60
    // wide it sits at x = 580 or -580. Without a canvas rectangle a half width of 640 is assumed.
    const float e = half - pointerRect->size().x;
    pointerRect->transform().setLocalPosition(engine::Vector3(q.x > 0.0f ? e : -e, 0.0f, p.z));
    const float dy = p.y - q.y;
    // The angle is in degrees, 0 meaning straight up and positive values turning left. From (580,
    // 0) to a target at (680, 100), dy is -100 and the result -45, up and to the right. Equal
    // heights would divide by zero, so they take 90 or -90 directly.
    float a = dy != 0.0f ? std::atan((q.x - p.x) / dy) * 57.29578f : (q.x - p.x > 0.0f ? 90.0f : -90.0f);
    float z = a;
    // The arctangent covers only half a circle, so a target in the lower half needs a half turn
    // more. For (680, -100) the angle 45 becomes -135, down and to the right; at height 0 a target
    // on the right turns 90 into -90.
    if (q.y <= 0.0f) z = a > 0.0f ? a - 180.0f : a + 180.0f;
    pointerRect->transform().setLocalEulerAngles(engine::Vector3(0.0f, 0.0f, z));
}

// ---- Enemy hit-point bar --------------------------------------------------------------------------

engine::Vector2 UICon::SliderUpdateReset(NpcBasic* npc, bool isLower, float y) {
    engine::Vector2 local(0.0f);
    // The trailing tween in HpShow() may call this after its enemy is gone; the bar then stays
    // where it was.
    if (!npc) return local;
    NpcBasic* anchor = npc;
    // An enemy with this text in its name is shown through its parent: if the parent is an enemy
    // too, the bar hangs over the parent instead.
    if (npc->object().name().find("wurenji") != std::string::npos)
        if (engine::Object* parent = npc->object().parent())
            if (NpcBasic* carrier = parent->getComponent<NpcBasic>()) anchor = carrier;
    // A lower bar takes half the height, so the 2.0 passed by HpShow() becomes 1.0 above the
    // anchor.
    const engine::Vector3 at = anchor->transform().position() + engine::Vector3(0.0f, isLower ? y * 0.5f : y, 0.0f);
    WorldToCanvas(at, local);
    if (engine::CanvasGroup* bar = HpCanvasGroup.get())
        bar->object().transform().setLocalPosition(engine::Vector3(local.x, local.y, 0.0f));
    return local;
}

void UICon::HpShow(NpcBasic* npc, float distance, bool isLower, bool isShow) {
    // Stored before the checks, so a null npc also clears the enemy kept from earlier. The
    // trailing tween reads this handle at each step instead of holding a raw pointer.
    npcBasic = engine::Handle<NpcBasic>(npc);
    engine::CanvasGroup* bar = HpCanvasGroup.get();
    if (!bar || !npc) return;
    auto& tweens = engine::Tweens::of(world());
    const auto setBars = [this](float main, float grey) {
        if (engine::Image* b = HpSlider.get()) b->setFillAmount(main);
        if (engine::Image* g = GrayHpSlider.get()) g->setFillAmount(grey);
    };
    if (isShow) {
        // Aiming only opens a hidden bar. One that is already up, such as after a hit, keeps its
        // fill, its scale and its own time to hide.
        if (bar->alpha() != 0.0f) return;
        SliderUpdateReset(npc, isLower, 2.0f);
        value = 0.1f;
        setBars(npc->GetHp(), npc->GetHp());
        bar->setAlpha(1.0f);
        // The bar shrinks with distance: full size up to 9, 0.75 at 12, and never below half,
        // which is reached at 18. A distance of 0 or less counts as full size.
        const float s = std::clamp(distance > 0.0f ? 9.0f / distance : 1.0f, 0.5f, 1.0f);
        bar->object().transform().setLocalScale(engine::Vector3(s));
        if (!Tween.isActive()) {
            Tween = tweens.value(this, 0.1f, 0.0f, 0.1f, [this](float v) { value = v; }).onComplete([this] {
                Tween = {};
                if (engine::CanvasGroup* b = HpCanvasGroup.get()) b->setAlpha(0.0f);
            });
        }
        return;
    }
    // A hit takes the bar over from aiming. Left running, the short countdown would hide it within
    // 0.1 s, in the middle of the trail.
    Tween.kill();
    Tween = {};
    const float a = npc->GetHp();
    // The trail starts from where the grey bar stands, even halfway through an earlier one. With
    // grey at 0.8 and hit points at 0.5, the main bar jumps to 0.5 and grey slides down to it.
    // Without a grey image the tween still runs, keeping the bar up for its 0.2 s.
    const float grey = GrayHpSlider.get() ? GrayHpSlider.get()->fillAmount() : a;
    npcSequence.kill();
    SliderUpdateReset(npc, isLower, 2.0f);
    bar->setAlpha(1.0f);
    if (engine::Image* b = HpSlider.get()) b->setFillAmount(a);
    // The grey bar trails the red one over 0.2 s, the bar following the enemy meanwhile.
    npcSequence = tweens.value(this, grey, a, 0.2f, [this, isLower](float v) {
                          if (engine::Image* g = GrayHpSlider.get()) g->setFillAmount(v);
                          SliderUpdateReset(npcBasic.get(), isLower, 2.0f);
                      }).onComplete([this] {
        if (engine::CanvasGroup* b = HpCanvasGroup.get()) b->setAlpha(0.0f);
        npcSequence = {};
        Tween = {};
    });
}

// ---- Elite countdown markers and warning flashes ----------------------------------------------------

void UICon::SpineTime(float timeSeconds, const engine::Vector3& pos) {
    eliteTimer = timeSeconds;
    if (CdTime* marker = SpinCdTime.get()) marker->Snipe(timeSeconds, pos);
}

void UICon::HuoJianPaoTime(float timeSeconds, const engine::Vector3& pos) {
    rocketTimer = timeSeconds;
    if (CdTime* marker = HuoJianTime.get()) marker->Snipe(timeSeconds, pos);
}

void UICon::CloseTime() {
    ++timersClosed;
    // Hiding is done by scale alone; the marker objects stay active, and both are hidden whichever
    // elite died.
    for (CdTime* marker : {SpinCdTime.get(), HuoJianTime.get()})
        if (marker) marker->transform().setLocalScale(engine::Vector3(0.0f));
}

void UICon::HitSpnieShow() {
    ++eliteHitFlashes;
    engine::Image* flash = hitSpnie.get();
    // Both flashes draw on the same image, and the clock's pulse has priority: while it runs, an
    // elite's shot is counted but not drawn.
    if (!flash || HitSpnieTween2.isActive()) return;
    HitSpnieTween.complete();
    HitSpnieTween.kill();
    // The flash rises for 0.2 s and its completion starts the fall of another 0.2 s, stored in the
    // same handle so that the next shot can end either half.
    HitSpnieTween = engine::Tweens::of(world()).fade(*flash, 1.0f, 0.2f).setEase(engine::Ease::OutCubic).onComplete([this] {
        if (engine::Image* f = hitSpnie.get())
            HitSpnieTween = engine::Tweens::of(world()).fade(*f, 0.0f, 0.2f).setEase(engine::Ease::Linear);
    });
}

void UICon::HitSpnieShow2() {
    ++clockWarnings;
    engine::Image* flash = hitSpnie.get();
    if (!flash || HitSpnieTween2.isActive()) return;
    auto& tweens = engine::Tweens::of(world());
    engine::Sequence pulse = tweens.sequence(this);
    pulse.append(tweens.fade(*flash, 1.0f, 0.5f).setEase(engine::Ease::OutCubic));
    pulse.append(tweens.fade(*flash, 0.0f, 0.5f).setEase(engine::Ease::Linear));
    // Clearing the handle at the end of the one-second pulse lets the next call start another and
    // lets elite flashes through again.
    pulse.appendCallback([this] { HitSpnieTween2 = {}; });
    HitSpnieTween2 = pulse;
}

void UICon::Openflicker() {
    ++flickers;
    // The sound does not depend on the overlay, so it also plays in a scene without the image.
    if (AudioMananger* audio = AudioMananger::Instance()) audio->SoundPlay(DBMusic::FlashBomb, 1.0f, nullptr, 1.0f);
    engine::Image* flash = shanguang.get();
    if (!flash) return;
    flash->setAlpha(1.0f);
    engine::Tweens::of(world()).fade(*flash, 0.0f, 3.0f).setEase(engine::Ease::Linear);
}
