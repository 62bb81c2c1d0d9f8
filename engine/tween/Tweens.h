#pragma once
// Tweens: the world service that makes and runs every tween (added once with
// world.addService<engine::Tweens>(); Tweens::of(world) finds it). After the frame's updates and
// routines it advances each tween by the frame's game time, or real time for unscaled tweens (so
// those run on while the time scale is 0 and the others freeze). A tween made during a frame
// before that pass (in a physics step, an update or a routine) first moves in that same pass, by
// the whole frame's time, so a 0.07 s tween made in a physics step is done within a frame of
// 0.07 s; one made during or after the pass (a tween callback, a late update) first moves in the
// next frame.
//
// Every tween belongs to a target (an object, transform or component: anything Tracked). Once the
// target is destroyed the tween stops silently: no callbacks, and its getter and setter are never
// called again, so they may hold raw pointers to the target. A null target makes an ownerless
// tween, which runs until it ends or is killed; its callbacks must not outlive what they touch.
//
//   auto& tweens = engine::Tweens::of(world());
//   tweens.localMoveY(transform(), 100.0f, 0.5f).setEase(engine::Ease::InQuart).setDelay(0.2f);
//   tweens.value(this, 1.0f, 0.0f, 1.0f).onComplete([this] { next(); });  // a one-second wait
//
// The shortcuts for UI and camera classes are templates over the members a target has:
// color()/setColor(Color), alpha()/setAlpha(float), fillAmount()/setFillAmount(float),
// value()/setValue(float), fieldOfView()/setFieldOfView(float).

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/WorldService.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/ValueDriver.h"

namespace engine {

class Transform;
class World;

namespace detail {
class TweenCore;

template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, Vector2> ||
                     std::same_as<T, Vector3> || std::same_as<T, Color>;
template <class T>
concept ColorTarget = std::derived_from<T, Tracked> && requires(T& t, Color c) {
    { t.color() } -> std::convertible_to<Color>;
    t.setColor(c);
};
template <class T>
concept AlphaTarget = std::derived_from<T, Tracked> && requires(T& t, float a) {
    { t.alpha() } -> std::convertible_to<float>;
    t.setAlpha(a);
};
template <class T>
concept FillTarget = std::derived_from<T, Tracked> && requires(T& t, float f) {
    { t.fillAmount() } -> std::convertible_to<float>;
    t.setFillAmount(f);
};
template <class T>
concept SliderTarget = std::derived_from<T, Tracked> && requires(T& t, float v) {
    { t.value() } -> std::convertible_to<float>;
    t.setValue(v);
};
template <class T>
concept FieldOfViewTarget = std::derived_from<T, Tracked> && requires(T& t, float f) {
    { t.fieldOfView() } -> std::convertible_to<float>;
    t.setFieldOfView(f);
};
}  // namespace detail

class Tweens final : public WorldService, public Tracked {
public:
    Tweens();
    ~Tweens() override;  // frees every tween without running any callback
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // The world's service, added on first use when the world has none.
    static Tweens& of(World& world);

    void beforeUpdate(World& world) override { world_ = &world; }
    void afterUpdate(World& world) override;

    // --- Value tweens ---------------------------------------------------------------------------
    // Tweens what `get` reads and `set` writes to `end` (float, int, Vector2, Vector3 or Color).
    // The getter must return the end's type, so a stray `1` for `1.0f` can't make a whole-number
    // tween of a float.
    template <class T, class Get, class Set>
        requires detail::TweenValue<T> && std::invocable<Get&> &&
                 std::same_as<std::remove_cvref_t<std::invoke_result_t<Get&>>, T> && std::invocable<Set&, const T&>
    Tween to(const Tracked* target, Get get, Set set, T end, float seconds) {
        return make(target,
                    std::make_unique<detail::ValueDriver<T>>(std::function<T()>(std::move(get)),
                                                             std::function<void(const T&)>(std::move(set)), end),
                    seconds);
    }
    // A number running from `from` to `to`, handed to `onValue` at each change (a wait when the
    // value is not needed).
    Tween value(const Tracked* target, float from, float to, float seconds, std::function<void(float)> onValue = {});

    // --- Transforms (the tween's target is the transform) ---------------------------------------
    Tween move(Transform& target, const Vector3& end, float seconds);  // world position
    Tween moveX(Transform& target, float end, float seconds);
    Tween moveY(Transform& target, float end, float seconds);
    Tween moveZ(Transform& target, float end, float seconds);
    Tween localMove(Transform& target, const Vector3& end, float seconds);
    Tween localMoveX(Transform& target, float end, float seconds);
    Tween localMoveY(Transform& target, float end, float seconds);
    Tween localMoveZ(Transform& target, float end, float seconds);
    // To Euler angles in degrees the shortest way; with setRelative(), by those angles.
    Tween rotate(Transform& target, const Vector3& endEuler, float seconds);
    Tween localRotate(Transform& target, const Vector3& endEuler, float seconds);
    Tween scale(Transform& target, const Vector3& end, float seconds);  // local scale
    Tween scale(Transform& target, float uniform, float seconds);
    Tween scaleX(Transform& target, float end, float seconds);
    Tween scaleY(Transform& target, float end, float seconds);
    Tween scaleZ(Transform& target, float end, float seconds);
    // Shakes the local position (or local rotation, strength in degrees) and ends where it began.
    Tween shakePosition(Transform& target, float seconds, const Vector3& strength, int vibrato = 10,
                        float randomnessDegrees = 90.0f, bool fadeOut = true);
    Tween shakeRotation(Transform& target, float seconds, const Vector3& strength, int vibrato = 10,
                        float randomnessDegrees = 90.0f, bool fadeOut = true);
    // Knocks the local position by `punch` and springs back to where it began.
    Tween punchPosition(Transform& target, const Vector3& punch, float seconds, int vibrato = 10,
                        float elasticity = 1.0f);
    // Hops to the world position `end`, `jumps` times, each `jumpPower` high.
    Tween jump(Transform& target, const Vector3& end, float jumpPower, int jumps, float seconds);
    // The same to the local position `end` (in the parent's space), hopping along the parent's y.
    Tween localJump(Transform& target, const Vector3& end, float jumpPower, int jumps, float seconds);

    // --- UI and camera (the tween's target is the given component) ------------------------------
    // Alpha of a canvas group (alpha()/setAlpha) or of an image or text (the colour's alpha).
    template <class T>
        requires detail::AlphaTarget<T> || detail::ColorTarget<T>
    Tween fade(T& target, float alpha, float seconds) {
        T* t = &target;
        if constexpr (detail::AlphaTarget<T>) {
            return to(t, [t] { return static_cast<float>(t->alpha()); }, [t](float a) { t->setAlpha(a); }, alpha, seconds);
        } else {
            return to(
                t, [t] { return static_cast<float>(Color(t->color()).a); },
                [t](float a) {
                    Color c = t->color();
                    c.a = a;
                    t->setColor(c);
                },
                alpha, seconds);
        }
    }
    template <class T>
        requires detail::ColorTarget<T>
    Tween color(T& target, const Color& end, float seconds) {
        T* t = &target;
        return to(t, [t] { return Color(t->color()); }, [t](const Color& c) { t->setColor(c); }, end, seconds);
    }
    template <class T>
        requires detail::FillTarget<T>
    Tween fillAmount(T& target, float end, float seconds) {
        T* t = &target;
        return to(t, [t] { return static_cast<float>(t->fillAmount()); }, [t](float f) { t->setFillAmount(f); }, end, seconds);
    }
    template <class T>
        requires detail::SliderTarget<T>
    Tween sliderValue(T& target, float end, float seconds) {
        T* t = &target;
        return to(t, [t] { return static_cast<float>(t->value()); }, [t](float v) { t->setValue(v); }, end, seconds);
    }
    template <class T>
        requires detail::FieldOfViewTarget<T>
    Tween fieldOfView(T& target, float end, float seconds) {
        T* t = &target;
        return to(t, [t] { return static_cast<float>(t->fieldOfView()); }, [t](float f) { t->setFieldOfView(f); }, end, seconds);
    }

    // --- Sequences ------------------------------------------------------------------------------
    Sequence sequence(const Tracked* target = nullptr);

    // --- All tweens -----------------------------------------------------------------------------
    // Kills the tweens (not nested ones) made for `target` (null: the ownerless ones); with
    // `complete` they first jump to their ends. Tweens made by their callbacks are spared.
    // Returns how many were killed.
    int killAll(const Tracked* target, bool complete = false);
    bool isTweening(const Tracked* target) const;  // `target` has a live tween that isn't complete
    std::size_t activeCount() const;               // live tweens that are not nested

private:
    friend struct detail::TweenRef;
    friend class detail::TweenCore;
    friend class Sequence;

    struct Slot {
        detail::TweenCore* core = nullptr;  // in its chunk; null while the slot is free
        std::uint32_t generation = 1;
    };

    Tween make(const Tracked* target, std::unique_ptr<detail::TweenDriver> driver, float seconds);
    detail::TweenRef adopt(const Tracked* target, std::unique_ptr<detail::TweenDriver> driver, float seconds);
    detail::TweenCore* resolve(std::uint32_t slot, std::uint32_t generation) const;
    void noteKilled(detail::TweenCore& core);
    void nested(detail::TweenCore& child);
    void reclaim();
    void release(detail::TweenCore& core);

    detail::TweenCore* coreAt(std::uint32_t slot);

    // The tweens themselves lie in chunks of kChunk, slot after slot, so the walk over a frame's
    // tweens reads memory in order rather than one allocation per tween; a chunk never moves.
    static constexpr std::uint32_t kChunk = 64;
    std::vector<std::unique_ptr<std::byte[]>> chunks_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<detail::TweenCore*> active_;  // top-level tweens, in the order they were made
    std::vector<detail::TweenCore*> dead_;    // killed top-level tweens, freed after the walk
    bool activeDirty_ = false;
    World* world_ = nullptr;
};

}  // namespace engine
