#include "game/debug/AutoPlayer.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/TextFormat.h"
#include "engine/input/Input.h"
#include "engine/loop/AppContext.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/ComponentWatch.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSpace.h"
#include "engine/visual/Camera.h"
#include "game/battle/hero/HeroScreen.h"
#include "game/battle/enemies/NpcBasic.h"
#include "game/battle/gun/PlayerCon.h"
#include "game/battle/screen/ShootButton.h"
#include "game/battle/results/UIBalancePanel.h"
#include "game/battle/popups/UISceneDesPanel.h"
#include "game/battle/screen/UITouchMove.h"
#include "game/battle/popups/UiResurgencePanel.h"
#include "game/battle/popups/UiWeaponTryOut.h"
#include "game/battle/enemies/Weapon.h"
#include "game/core/data/EnumNames.h"
#include "game/core/GameMananger.h"
#include "game/menu/hub/UiMainPanel.h"
#include "game/menu/modes/BattleEntryRules.h"

namespace {

// What the process holds, for the memory figure logged at each collect: the heap in use (glibc's
// allocator, every arena) and the resident set, in bytes.
struct MemoryFigure {
    std::size_t liveHeap = 0;
    std::size_t resident = 0;
};

MemoryFigure memoryNow() {
    MemoryFigure figure;
    const struct mallinfo2 heap = mallinfo2();
    figure.liveHeap = heap.uordblks + heap.hblkhd;
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, residentPages = 0;
    if (statm >> pages >> residentPages) figure.resident = residentPages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return figure;
}

double megabytes(std::size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

engine::Vector2 middleOf(const engine::RectTransform& rect) {
    const engine::UiRect r = engine::UiSpace::screenRect(rect);
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

const engine::RectTransform* rectOf(const engine::Component* c) {
    return c ? c->object().getComponent<engine::RectTransform>() : nullptr;
}

bool usable(const engine::Collider* c) { return c && c->enabled() && c->object().activeInHierarchy(); }

// Where to aim at an enemy: the middle of what a shot can hit, best first: its head (a head shot
// deals three times the damage, as a player soon learns), its body collider (the one on its own
// object), the attachment it fights through (a drone, whose carrier hides its body and head).
// Colliders switched off don't count; null: nothing to shoot.
const engine::Collider* aimColliderOf(const NpcBasic& npc) {
    if (usable(npc.HeadBoxCollider.get())) return npc.HeadBoxCollider.get();
    if (usable(npc.BoxCollider.get())) return npc.BoxCollider.get();
    if (const engine::Collider* own = npc.object().getComponent<engine::Collider>(); usable(own)) return own;
    for (const Weapon* attachment : npc.object().getComponentsInChildren<Weapon>())
        if (attachment->hp > 0.0f)
            if (const engine::Collider* own = attachment->object().getComponent<engine::Collider>(); usable(own)) return own;
    return nullptr;
}

// Where a shot through the screen centre counts as on `npc`: the box its aim collider covers on
// screen, shrunk a little so the aim ray is not left grazing an edge; for a head, the body below
// it counts too (a body hit still hurts), so recoil off the head doesn't stop the burst.
struct ScreenBox {
    engine::Vector2 lo{std::numeric_limits<float>::max()};
    engine::Vector2 hi{std::numeric_limits<float>::lowest()};
    void add(const engine::Camera& cam, const engine::Bounds& b, float shrink) {
        engine::Vector2 l(std::numeric_limits<float>::max()), h(std::numeric_limits<float>::lowest());
        for (int i = 0; i < 8; ++i) {
            const engine::Vector3 corner(i & 1 ? b.max().x : b.min().x, i & 2 ? b.max().y : b.min().y,
                                         i & 4 ? b.max().z : b.min().z);
            const engine::Vector3 s = cam.worldToScreenPoint(corner);
            l = glm::min(l, engine::Vector2(s.x, s.y));
            h = glm::max(h, engine::Vector2(s.x, s.y));
        }
        const engine::Vector2 margin = (h - l) * shrink;
        lo = glm::min(lo, l + margin);
        hi = glm::max(hi, h - margin);
    }
    bool holds(engine::Vector2 p) const { return p.x > lo.x && p.x < hi.x && p.y > lo.y && p.y < hi.y; }
};

}  // namespace

// Watched from the first frame on, in creation order: the one of each panel a scene has (the
// first found, as a scene walk would find it), and every enemy.
struct AutoPlayer::Watches {
    engine::ComponentWatch<UITouchMove> pads;
    engine::ComponentWatch<ShootButton> fireButtons;
    engine::ComponentWatch<UiMainPanel> menus;
    engine::ComponentWatch<UIBalancePanel> results;
    engine::ComponentWatch<UiResurgencePanel> revives;
    engine::ComponentWatch<UiWeaponTryOut> tryOuts;
    engine::ComponentWatch<UISceneDesPanel> briefings;
    engine::ComponentWatch<NpcBasic> enemies;

    void watch(engine::World& world) {
        if (pads.watching()) return;
        pads.watch(world);
        fireButtons.watch(world);
        menus.watch(world);
        results.watch(world);
        revives.watch(world);
        tryOuts.watch(world);
        briefings.watch(world);
        enemies.watch(world);
    }
};

AutoPlayer::AutoPlayer(ClassEnum::GameType mode, std::optional<SkillType> skill)
    : mode_(mode), skill_(skill), watches_(std::make_unique<Watches>()) {}

AutoPlayer::~AutoPlayer() = default;

bool AutoPlayer::enabled(const engine::Settings& settings) { return settings.getBool("debug.autoplay", false); }

ClassEnum::GameType AutoPlayer::modeFrom(const engine::Settings& settings) {
    const std::string name = settings.getString("debug.autoplay_mode", "normal");
    if (name == "normal") return ClassEnum::GameType::Start;
    if (name == "true") return ClassEnum::GameType::True;
    if (name == "hero") return ClassEnum::GameType::Hero;
    engine::log::warning(engine::log::concat("AutoPlayer: unknown debug.autoplay_mode \"", name,
                                             "\" (normal, true or hero); playing normal"));
    return ClassEnum::GameType::Start;
}

bool AutoPlayer::takesVideos(const engine::Settings& settings) {
    return settings.getBool("debug.autoplay_videos", false);
}

bool AutoPlayer::fires(const engine::Settings& settings) { return settings.getBool("debug.autoplay_fire", true); }

bool AutoPlayer::collects(const engine::Settings& settings) {
    return settings.getBool("debug.autoplay_collect", true);
}

std::optional<SkillType> AutoPlayer::skillFrom(const engine::Settings& settings) {
    const std::string name = settings.getString("debug.autoplay_skill", "");
    if (name.empty()) return std::nullopt;
    for (int id = static_cast<int>(SkillType::Hp); id <= static_cast<int>(SkillType::Seckill); ++id)
        if (enumName(static_cast<SkillType>(id)) == name) return static_cast<SkillType>(id);
    engine::log::warning(engine::log::concat("AutoPlayer: unknown debug.autoplay_skill \"", name,
                                             "\"; the first card offered is picked"));
    return std::nullopt;
}

AutoPlayer::Screen AutoPlayer::screenOf(engine::World&) {
    if (PlayerCon::_instance && watches_->pads.first()) return Screen::Battle;
    if (watches_->menus.first()) return Screen::Menu;
    if (watches_->results.first()) return Screen::Results;
    return Screen::Other;
}

void AutoPlayer::tap(engine::Input& input, const engine::RectTransform& button) {
    tapAt_ = middleOf(button);
    input.pointerDown(tapAt_.x, tapAt_.y);
    tapPending_ = true;
}

void AutoPlayer::endOfFrame(engine::World& world) {
    engine::Input* input = world.findService<engine::Input>();
    if (!input) return;
    if (tapPending_) {  // the second half of a tap begun last frame
        input->pointerUp(tapAt_.x, tapAt_.y);
        tapPending_ = false;
        return;
    }
    watches_->watch(world);
    const Screen now = screenOf(world);
    const std::string& scene = world.activeScene().name();
    if (now != screen_ || scene != sceneName_) {
        if (screen_ == Screen::Battle) liftFingers(*input);
        screen_ = now;
        sceneName_ = scene;
        screenSince_ = world.time().unscaledTime;
        startTapped_ = false;
        awardClosed_ = resultsTapped_ = false;
        buttonsSince_ = videoTappedAt_ = -1.0;
    }
    const bool settled = world.time().unscaledTime - screenSince_ >= kSettleSeconds;
    switch (now) {
        case Screen::Menu:
            if (!startTapped_ && settled) playMenu(world, *input);
            return;
        case Screen::Results:
            if (settled) collectResults(world, *input);
            return;
        case Screen::Battle:
            if (playPopUps(world, *input)) return;
            if (HeroScreen* hero = HeroScreen::instance; hero && playHeroPanels(world, *input, *hero)) return;
            playBattle(world, *input, *PlayerCon::_instance);
            return;
        case Screen::Other:
            return;
    }
}

void AutoPlayer::playMenu(engine::World& /*world*/, engine::Input& input) {
    UiMainPanel* hub = watches_->menus.first();
    const GameMananger* game = GameMananger::Instance;
    if (!hub || !game) return;
    // A panel over the hub (the money fly-in after a battle, say) holds the battle button; so does
    // a turn of the mode carousel still under way.
    if (game->Get_IsStopGameActivity() || hub->modes().turning()) return;
    const ClassEnum::GameType shown = game->GetGameType();
    if (shown != mode_) {
        // Turn the carousel one step towards the wanted mode's button: the arrow on its side.
        for (const GameButtonComponent& b : hub->modes().buttons()) {
            const engine::Object* node = b.obj.get();
            if (b.GameType != mode_ || !node) continue;
            const bool onTheLeft = node->transform().localPosition().x < hub->modes().startpos.x;
            if (const engine::Object* arrow = (onTheLeft ? hub->gameL : hub->gameR).get())
                if (const engine::RectTransform* rect = engine::RectTransform::of(*arrow)) tap(input, *rect);
            return;
        }
        return;
    }
    const ::PlayerInfo* p = hub->player();
    if (p && !battleentry::modeOpen(mode_, p->wave, hub->section())) {
        engine::log::warning(engine::log::concat("AutoPlayer: the ", enumName(mode_), " mode is closed in chapter ",
                                                 hub->section(), " at level ", p->wave, "; no battle is started"));
        startTapped_ = true;  // once a visit
        return;
    }
    const engine::Object* battle = hub->SlierButton.get();
    if (const engine::RectTransform* rect = battle ? engine::RectTransform::of(*battle) : nullptr) {
        tap(input, *rect);
        startTapped_ = true;
        ++battlesStarted_;
        engine::log::info(engine::log::concat("autoplay: battle ", battlesStarted_, " started"));
    }
}

void AutoPlayer::collectResults(engine::World& world, engine::Input& input) {
    const UIBalancePanel* results = watches_->results.first();
    if (!results || results->paid()) return;
    const double now = world.time().unscaledTime;
    const auto shown = [](const auto& handle) {
        const auto* target = handle.get();
        return target && target->object().activeInHierarchy();
    };
    // A first-time award pops up over the tally; a finger closes it before anything else.
    const engine::Object* award = results->_newPlayerAwardCon.get();
    if (!awardClosed_ && award && award->activeInHierarchy() && award->transform().localScale().y > 0.9f &&
        shown(results->_awardClose_Button)) {
        if (const engine::RectTransform* rect = rectOf(results->_awardClose_Button.get())) tap(input, *rect);
        awardClosed_ = true;
        return;
    }
    if (!shown(results->btn_Get)) return;
    if (buttonsSince_ < 0.0) buttonsSince_ = now;
    if (now - buttonsSince_ < kSettleSeconds) return;  // the buttons are still growing in
    const auto* app = world.findService<engine::AppContext>();
    if (app && !collects(app->settings)) return;
    const bool takeVideos = app && takesVideos(app->settings);
    if (takeVideos && videoTappedAt_ < 0.0 && shown(results->btn_DoubleGet)) {
        if (const engine::RectTransform* rect = rectOf(results->btn_DoubleGet.get())) tap(input, *rect);
        videoTappedAt_ = now;
        videoTapped_ = true;
        return;
    }
    if (resultsTapped_ || (videoTappedAt_ >= 0.0 && now - videoTappedAt_ < kVideoWaitSeconds)) return;
    if (const engine::RectTransform* rect = rectOf(results->btn_Get.get())) {
        tap(input, *rect);
        resultsTapped_ = true;
        collectTapped_ = true;
        ++resultsCollected_;
        // The soak's memory figure: a session's heap should not grow from battle to battle.
        const MemoryFigure memory = memoryNow();
        engine::log::info(engine::log::concat("autoplay: results ", resultsCollected_, " collected; live heap ",
                                              engine::formatNumber(megabytes(memory.liveHeap), "F1"), " MB, resident ",
                                              engine::formatNumber(megabytes(memory.resident), "F1"), " MB"));
    }
}

NpcBasic* AutoPlayer::pickTarget(engine::World& world, const PlayerCon& con, engine::Vector3& aimPoint) {
    const engine::Camera* cam = con.camera.get();
    if (!cam) return nullptr;
    const engine::Input* input = world.findService<engine::Input>();
    const float width = static_cast<float>(input->screenWidth());
    const float height = static_cast<float>(input->screenHeight());
    const float focal = height * 0.5f / std::tan(glm::radians(cam->fieldOfView() * 0.5f));
    const engine::Vector2 centre(width * 0.5f, height * 0.5f);
    const engine::Vector3 eye = cam->transform().position();
    // Ranked: on screen and within the view's turning limit, then in front and within it, then
    // anything in front; the nearest of the best rank.
    NpcBasic* best = nullptr;
    int bestRank = -1;
    float bestDistance = std::numeric_limits<float>::max();
    watches_->enemies.forEach([&](NpcBasic& enemy) {
        NpcBasic* npc = &enemy;
        if (npc->isDie || npc->m_hp <= 0.0f) return;
        const engine::Collider* collider = aimColliderOf(*npc);
        if (!collider) return;  // nothing the aim ray could hit
        const engine::Vector3 point = collider->bounds().center;
        const engine::Vector3 screen = cam->worldToScreenPoint(point);
        if (screen.z <= 0.0f) return;  // behind the camera
        const bool onScreen = screen.x >= 0.0f && screen.x <= width && screen.y >= 0.0f && screen.y <= height;
        // The view turns right with a drag to the right and up with a drag up (see aimAt).
        const float yaw = con._Cmaear_X + glm::degrees(std::atan2(screen.x - centre.x, focal));
        const float pitch = con._Cmaear_Y - glm::degrees(std::atan2(screen.y - centre.y, focal));
        const bool reachable = std::abs(yaw) <= PlayerCon::kViewLimitDegrees && std::abs(pitch) <= PlayerCon::kViewLimitDegrees;
        // Within a rank, an enemy that is shooting comes first (a sniper or rocket first of all),
        // then the nearest: what hurts is what a player shoots down first.
        const int threat = npc->IsAttack ? (npc->NpcType == ClassEnum::NpcType::Elite ? 2 : 1) : 0;
        const int rank = (reachable ? (onScreen ? 2 : 1) : 0) * 3 + threat;
        const float distance = glm::length(point - eye);
        if (rank > bestRank || (rank == bestRank && distance < bestDistance)) {
            best = npc;
            bestRank = rank;
            bestDistance = distance;
            aimPoint = point;
        }
    });
    return best;
}

void AutoPlayer::playBattle(engine::World& world, engine::Input& input, PlayerCon& con) {
    const UITouchMove* pad = watches_->pads.first();
    const engine::RectTransform* padRect = rectOf(pad);
    const ShootButton* fire = watches_->fireButtons.first();
    const engine::RectTransform* fireRect = rectOf(fire);
    engine::Camera* cam = con.camera.get();
    if (!padRect || !fireRect || !cam) return;
    fireAt_ = middleOf(*fireRect);
    if (con.isDead) {
        liftFingers(input);
        return;
    }

    const engine::Vector2 centre(static_cast<float>(input.screenWidth()) * 0.5f,
                                 static_cast<float>(input.screenHeight()) * 0.5f);
    engine::Vector3 point(0.0f);
    const NpcBasic* target = pickTarget(world, con, point);
    bool onTarget = false;
    if (target) {
        const engine::Vector3 screen = cam->worldToScreenPoint(point);
        const engine::Vector2 offset = engine::Vector2(screen.x, screen.y) - centre;
        // On target: the centre lies within what the aim ray would hit of that enemy.
        ScreenBox box;
        const engine::Collider* collider = aimColliderOf(*target);
        box.add(*cam, collider->bounds(), 0.2f);
        if (collider == target->HeadBoxCollider.get() && usable(target->BoxCollider.get()))
            box.add(*cam, target->BoxCollider->bounds(), 0.2f);
        onTarget = box.holds(centre);
        aimAt(world, input, con, offset);
    } else if (!aimDown_) {
        aimAt(world, input, con, engine::Vector2(0.0f));
    }

    const bool reloading = con.isHuanDan || con.isShotgunHuanDan;
    const bool empty = con.Gunbullet > 0 && con.ShowGunbullet <= 0;
    if (fires_ && empty && !reloading) {
        // A press with an empty magazine is the gun's reload; let go again at once.
        if (fireDown_) setFire(input, world, false);
        else setFire(input, world, true);
        return;
    }
    setFire(input, world, fires_ && onTarget && !reloading);
}

void AutoPlayer::readSettings(engine::World& world) {
    if (settingsRead_) return;
    settingsRead_ = true;
    if (const engine::AppContext* app = world.findService<engine::AppContext>()) {
        takesVideos_ = takesVideos(app->settings);
        fires_ = fires(app->settings);
    }
}

bool AutoPlayer::playPopUps(engine::World& world, engine::Input& input) {
    readSettings(world);
    const UiResurgencePanel* revive = watches_->revives.first();
    if (revive && !revive->offerOpen()) revive = nullptr;
    const UiWeaponTryOut* tryOut = watches_->tryOuts.first();
    const UISceneDesPanel* briefing = watches_->briefings.first();
    if (!revive && !tryOut && !briefing) {
        popUpTapAt_ = -1.0;
        return false;
    }
    liftFingers(input);
    const double now = world.time().unscaledTime;
    if (popUpTapAt_ < 0.0 || now - popUpTapAt_ < kSettleSeconds) {
        // Each pop-up is up a moment before a tap, and a tap that changed nothing (no video
        // ready) is not repeated at once.
        if (popUpTapAt_ < 0.0) popUpTapAt_ = now;
        return true;
    }
    const engine::RectTransform* target = nullptr;
    if (revive) {
        target = rectOf(takesVideos_ ? revive->_Resurgence_Buttn.get()
                                     : revive->giveUpShown() ? revive->_GiveUp_Buttn.get() : nullptr);
    } else if (tryOut) {
        // The try-out comes before the briefing's button, which would leave it paused under it.
        target = rectOf(takesVideos_ ? tryOut->_getBtton.get() : tryOut->_CloseBtton.get());
    } else {
        target = rectOf(briefing->_buttonGet.get());
    }
    if (target) {
        tap(input, *target);
        popUpTapAt_ = now;
        ++popUpTaps_;
    }
    return true;
}

void AutoPlayer::aimAt(engine::World&, engine::Input& input, const PlayerCon& con, engine::Vector2 offset) {
    const UITouchMove* pad = watches_->pads.first();
    const engine::RectTransform* padRect = rectOf(pad);
    const engine::UiRect area = engine::UiSpace::screenRect(*padRect);
    const engine::Vector2 home(area.x + area.width * 0.5f, area.y + area.height * 0.5f);
    if (!aimDown_) {
        aimAt_ = home;
        input.touchDown(kAimFinger, aimAt_.x, aimAt_.y);
        aimDown_ = true;
        aimDragging_ = false;
        return;
    }
    // The turn that brings the offset to the centre, in degrees, as pixels of drag on the pad.
    const engine::Camera* cam = con.camera.get();
    const float halfHeight = static_cast<float>(input.screenHeight()) * 0.5f;
    const float focal = halfHeight / std::tan(glm::radians(cam->fieldOfView() * 0.5f));
    float degreesPerPixel = pad->Speed;
    if (con.isopenSniper) degreesPerPixel /= 3.0f;
    if (degreesPerPixel <= 0.0f) return;
    const float yaw = glm::degrees(std::atan2(offset.x, focal));
    const float pitch = glm::degrees(std::atan2(offset.y, focal));
    engine::Vector2 drag = engine::Vector2(yaw, pitch) * (kAimGain / degreesPerPixel);
    const float length = glm::length(drag);
    if (length > kMaxDragPixels) drag *= kMaxDragPixels / length;
    if (!aimDragging_) {
        // The first movement has to pass the drag threshold before any of it turns the view.
        if (length < 0.5f) return;
        if (glm::length(drag) < kDragStartPixels) drag *= kDragStartPixels / glm::length(drag);
        aimDragging_ = true;
    } else if (glm::length(drag) < 0.05f) {
        return;
    }
    const engine::Vector2 next = aimAt_ + drag;
    if (next.x < area.x + 1.0f || next.x > area.x + area.width - 1.0f || next.y < area.y + 1.0f ||
        next.y > area.y + area.height - 1.0f) {
        // The finger would leave the pad: lift it and put it down again in the middle.
        input.touchUp(kAimFinger, aimAt_.x, aimAt_.y);
        aimDown_ = false;
        aimDragging_ = false;
        return;
    }
    aimAt_ = next;
    input.touchMove(kAimFinger, aimAt_.x, aimAt_.y);
}

void AutoPlayer::setFire(engine::Input& input, engine::World&, bool held) {
    if (held == fireDown_) return;
    if (held) {
        input.touchDown(kFireFinger, fireAt_.x, fireAt_.y);
        ++fireHolds_;
    } else {
        input.touchUp(kFireFinger, fireAt_.x, fireAt_.y);
    }
    fireDown_ = held;
}

void AutoPlayer::liftFingers(engine::Input& input) {
    if (aimDown_) input.touchUp(kAimFinger, aimAt_.x, aimAt_.y);
    if (fireDown_) input.touchUp(kFireFinger, fireAt_.x, fireAt_.y);
    aimDown_ = aimDragging_ = fireDown_ = false;
}

bool AutoPlayer::playHeroPanels(engine::World& world, engine::Input& input, HeroScreen& hero) {
    if (&hero != heroLevel_) {  // a new Hero level
        heroLevel_ = &hero;
        heroOffer_ = 0;
        revivesThisLevel_ = 0;
        videoAskedAt_ = -1.0;
    }
    const double now = world.time().unscaledTime;
    if (hero.pickOpen()) {
        liftFingers(input);
        // The cards can be hit once the panel has grown to its full size.
        const engine::Object* panel = hero.skillButonConObj.get();
        if (!panel || panel->transform().localScale().x < 1.0f) return true;
        std::size_t card = 0;
        for (std::size_t i = 0; i < hero.offered.size(); ++i)
            if (skill_ && hero.offered[i] == *skill_) card = i;
        if (card < hero.cards.size())
            if (const engine::RectTransform* rect = rectOf(hero.cards[card].get())) {
                tap(input, *rect);
                ++cardsTapped_;
            }
        return true;
    }
    if (hero.reviveOpen()) {
        liftFingers(input);
        const engine::Object* panel = hero.ResurrectionPanel.get();
        if (!panel || panel->transform().localScale().x < 1.0f) return true;
        if (heroOffer_ != hero.offers) {  // a new offer
            heroOffer_ = hero.offers;
            const bool revive = revivesThisLevel_ < kHeroRevivesPerLevel;
            const engine::RectTransform* rect = rectOf(revive ? hero.reviveButton.get() : hero.giveUpButton.get());
            if (!rect) return true;
            tap(input, *rect);
            if (revive) {
                ++revivesThisLevel_;
                ++revivesTapped_;
                videoAskedAt_ = now;
            } else {
                ++giveUpsTapped_;
            }
        } else if (videoAskedAt_ >= 0.0 && now - videoAskedAt_ > kReviveVideoWaitSeconds) {
            videoAskedAt_ = -1.0;  // the video never paid: give up
            if (const engine::RectTransform* rect = rectOf(hero.giveUpButton.get())) {
                tap(input, *rect);
                ++giveUpsTapped_;
            }
        }
        return true;
    }
    videoAskedAt_ = -1.0;
    return false;
}
