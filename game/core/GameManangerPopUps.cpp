/*
 * Shows the tip and the power pop-up and reuses their objects through two idle pools. A show call
 * tells its observer, stops if the manager is not live, then has take put a pop-up on the canvas,
 * resets its position, colours and text, activates it and starts a routine. The routine sets up
 * the rise and fade tweens, waits, and hands the pop-up back to its pool. A pop-up on screen is
 * outside its pool, so overlapping showings get separate objects. Routines hold handles and look
 * the pop-up up again after waiting, because it may be destroyed meanwhile.
 */
#include "game/core/GameManangerPopUps.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/core/GameFramework.h"
#include "game/core/GameMananger.h"

namespace {

constexpr float kPopUpRise = 100.0f;
constexpr float kPopUpFadeSeconds = 0.5f;
constexpr float kTipDelaySeconds = 0.2f;
// Must outlast the tweens: they end at 0.2 + 0.5 = 0.7 s, so a tip pooled at 1 s has already faded
// out.
constexpr double kTipLifeSeconds = 1.0;
constexpr float kPowerDelaySeconds = 1.0f;
constexpr float kPowerCountSeconds = 1.0f;
// After a 1 s count this brings the showing to 1.5 s, level with the fade's 1 s delay plus 0.5 s.
constexpr double kPowerLingerSeconds = 0.5;
constexpr int kTipPool = 0;
constexpr int kPowerPool = 1;

// An empty path means the root itself; a missing child and a child without a Graphic both give
// null.
engine::Graphic* graphicAt(const engine::Transform& root, std::string_view path) {
    const engine::Transform* t = path.empty() ? &root : root.find(path);
    return t ? t->object().getComponent<engine::Graphic>() : nullptr;
}

}  // namespace

// Pools are found by child position, so they must stay the first two children of the manager's
// object. Asking for index 1 on an object without children creates both, in name order; an index
// above 1 would run past kPoolNames.
engine::Transform* GameManangerPopUps::pool(GameMananger& game, int index) {
    static constexpr const char* kPoolNames[] = {"TipsPool", "PowerPool"};
    engine::Transform& own = game.transform();
    while (own.childCount() <= index) game.world().createObject(kPoolNames[own.childCount()], &own);
    return own.child(index);
}

engine::Object* GameManangerPopUps::take(GameMananger& game, int index,
                                         const std::shared_ptr<const engine::Template>& content, const char* what) {
    engine::Transform* canvas = GameFramework::of(game.world()).canvas(game);
    if (!canvas) {
        engine::log::info(engine::log::concat("GameMananger: no canvas; the ", what, " is not shown"));
        return nullptr;
    }
    engine::Transform* idle = pool(game, index);
    // An idle pop-up is used before the template is looked at, so `content` matters only when the
    // pool is empty. It arrives inactive, with its last text and colours, and the caller resets
    // them.
    if (idle->childCount() > 0) {
        engine::Object& popUp = idle->child(0)->object();
        popUp.transform().setParent(canvas, false);
        return &popUp;
    }
    if (!content) {
        engine::log::warning(engine::log::concat("GameMananger: no ", what, " template; the ", what, " is not shown"));
        return nullptr;
    }
    return game.world().instantiate(content->root(), canvas);
}

void GameManangerPopUps::restoreLook(engine::Object& popUp, const engine::Template* content,
                                     std::initializer_list<std::string_view> paths) {
    for (std::string_view path : paths) {
        engine::Graphic* graphic = graphicAt(popUp.transform(), path);
        if (!graphic) continue;
        // Read from the template because the fade has changed the pop-up's own colour; a graphic
        // the template lacks at this path turns white.
        const engine::Graphic* original = content ? graphicAt(content->root().transform(), path) : nullptr;
        graphic->setColor(original ? original->color() : engine::Color::white());
    }
}

void GameManangerPopUps::returnToPool(GameMananger& game, engine::Object& popUp, int index) {
    popUp.setActive(false);
    popUp.transform().setParent(pool(game, index), false);
}

void GameManangerPopUps::showTip(GameMananger& game, const std::string& content) {
    engine::log::info(engine::log::concat("tip: ", content));
    if (tipView) tipView(content);
    if (!game.isActiveAndEnabled()) return;
    engine::Object* tip = take(game, kTipPool, game.TipsContent, "tip");
    if (!tip) return;
    engine::Transform& t = tip->transform();
    // A reused pop-up still stands where its last rise left it.
    t.setLocalPosition(engine::Vector3(0.0f));
    t.setAsLastSibling();
    restoreLook(*tip, game.TipsContent.get(), {"", "Text"});
    if (engine::Transform* text = t.find("Text"))
        if (auto* label = text->object().getComponent<engine::Text>()) label->setText(content);
    // Activated only after text and colours are set, so a reused tip does not appear with its old
    // content.
    tip->setActive(true);
    game.startRoutine(tipRoutine(game, tip));
}

engine::Routine GameManangerPopUps::tipRoutine(GameMananger& game, engine::Handle<engine::Object> tip) {
    engine::Object* shown = tip.get();
    if (!shown) co_return;
    engine::Tweens& tweens = engine::Tweens::of(game.world());
    engine::Transform& t = shown->transform();
    tweens.localMoveY(t, kPopUpRise, kPopUpFadeSeconds).setEase(engine::Ease::InQuart).setDelay(kTipDelaySeconds);
    for (engine::Graphic* g : {graphicAt(t, ""), graphicAt(t, "Text")})
        if (g) tweens.fade(*g, 0.0f, kPopUpFadeSeconds).setEase(engine::Ease::InQuart).setDelay(kTipDelaySeconds);
    co_await engine::waitSeconds(kTipLifeSeconds);
    // Pointers taken before the wait may be stale by now, so the handle is asked again.
    if (engine::Object* done = tip.get()) returnToPool(game, *done, kTipPool);
}

void GameManangerPopUps::showPower(GameMananger& game, int index, int last) {
    if (powerView) powerView(index, last);
    if (!game.isActiveAndEnabled()) return;
    engine::Object* popUp = take(game, kPowerPool, game.PowerContent, "power pop-up");
    if (!popUp) return;
    engine::Transform& t = popUp->transform();
    t.setLocalPosition(engine::Vector3(0.0f));
    t.setAsLastSibling();
    // Keep these paths the same as those powerRoutine fades; a graphic faded there but not
    // restored here would stay transparent on reuse.
    restoreLook(*popUp, game.PowerContent.get(), {"", "Text", "Power", "Power/Image"});
    if (engine::Transform* text = t.find("Text"))
        if (auto* label = text->object().getComponent<engine::Text>()) label->setText(std::to_string(index));
    popUp->setActive(true);
    game.startRoutine(powerRoutine(game, popUp, index, last));
}

engine::Routine GameManangerPopUps::powerRoutine(GameMananger& game, engine::Handle<engine::Object> popUp, int index,
                                                 int last) {
    engine::Object* shown = popUp.get();
    if (!shown) co_return;
    engine::Tweens& tweens = engine::Tweens::of(game.world());
    engine::Transform& t = shown->transform();
    tweens.localMoveY(t, kPopUpRise, kPopUpFadeSeconds).setEase(engine::Ease::InQuart).setDelay(kPowerDelaySeconds);
    for (std::string_view path : {"", "Text", "Power", "Power/Image"})
        if (engine::Graphic* g = graphicAt(t, path))
            tweens.fade(*g, 0.0f, kPopUpFadeSeconds).setEase(engine::Ease::InQuart).setDelay(kPowerDelaySeconds);
    // Equal values count as not rising and take daoVector. Both cases set the rotation, since a
    // reused arrow keeps its last one.
    if (engine::Transform* arrow = t.find("Power/Image"))
        arrow->setLocalEulerAngles(index < last ? engine::Vector3(0.0f) : game.daoVector);

    // The count lives in the routine's frame; the tween belongs to the pop-up and dies with it.
    auto value = std::make_shared<int>(index);
    // Getter and setter each hold the shared pointer, so the int stays valid whichever of routine
    // and tween ends first.
    tweens.to(shown, [value] { return *value; }, [value](const int& v) { *value = v; }, last, kPowerCountSeconds);
    engine::Handle<engine::Text> label;
    if (engine::Transform* text = t.find("Text")) label = text->object().getComponent<engine::Text>();
    for (;;) {
        if (!popUp.get()) co_return;
        // Written before the test below so the final number shows: counting 100 to 130, the label
        // gets 130 and then the loop ends.
        if (engine::Text* l = label.get()) l->setText(std::to_string(*value));
        if (*value == last) break;
        co_await engine::nextFrame();
    }
    co_await engine::waitSeconds(kPowerLingerSeconds);
    if (engine::Object* done = popUp.get()) returnToPool(game, *done, kPowerPool);
}
