#pragma once
// ValueDriver<T>: animates one value reached through a getter and a setter, interpolating from the
// start value to the end along the eased progress. T is float, int (rounded to the nearest whole
// number), Vector2, Vector3 or Color (each channel on its own). Every plain value tween and most
// transform shortcuts are one of these.

#include <cmath>
#include <functional>
#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/TweenDriver.h"

namespace engine::detail {

inline float tweenAdd(float a, float b) { return a + b; }
inline float tweenSub(float a, float b) { return a - b; }
inline Vector2 tweenAdd(const Vector2& a, const Vector2& b) { return a + b; }
inline Vector2 tweenSub(const Vector2& a, const Vector2& b) { return a - b; }
inline Vector3 tweenAdd(const Vector3& a, const Vector3& b) { return a + b; }
inline Vector3 tweenSub(const Vector3& a, const Vector3& b) { return a - b; }
inline int tweenAdd(int a, int b) { return a + b; }
inline int tweenSub(int a, int b) { return a - b; }
inline Color tweenAdd(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline Color tweenSub(const Color& a, const Color& b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }

// start + change * amount, unclamped so overshooting eases overshoot the value too.
inline float tweenAt(float start, float change, float amount) { return start + change * amount; }
inline Vector2 tweenAt(const Vector2& start, const Vector2& change, float amount) { return start + change * amount; }
inline Vector3 tweenAt(const Vector3& start, const Vector3& change, float amount) { return start + change * amount; }
inline int tweenAt(int start, int change, float amount) {
    return static_cast<int>(std::lround(static_cast<double>(start) + static_cast<double>(change) * amount));
}
inline Color tweenAt(const Color& start, const Color& change, float amount) {
    return {start.r + change.r * amount, start.g + change.g * amount, start.b + change.b * amount,
            start.a + change.a * amount};
}

template <class T>
class ValueDriver final : public TweenDriver {
public:
    ValueDriver(std::function<T()> get, std::function<void(const T&)> set, T end)
        : get_(std::move(get)), set_(std::move(set)), end_(end) {}

    void begin() override {
        if (captured_) return;
        start_ = get_ ? get_() : T{};
        change_ = relative ? end_ : tweenSub(end_, start_);
        captured_ = true;
    }
    void apply(float progress, int cycles) override {
        if (set_) set_(tweenAt(start_, change_, static_cast<float>(cycles) + progress));
    }
    bool makeFrom(bool fromRelative) override {
        const T current = get_ ? get_() : T{};
        start_ = fromRelative ? tweenAdd(current, end_) : end_;
        change_ = tweenSub(current, start_);
        captured_ = true;
        if (set_) set_(start_);
        return true;
    }

private:
    std::function<T()> get_;
    std::function<void(const T&)> set_;
    T end_;
    T start_{};
    T change_{};
    bool captured_ = false;
};

}  // namespace engine::detail
