#pragma once
// Tween: the handle to one running tween (a value tween, or any sequence seen as a tween), made
// by the Tweens service. See TweenControls.h for what it can do and how long it stays valid.

#include "engine/tween/TweenControls.h"

namespace engine {

class Sequence;

class Tween final : public TweenControls<Tween> {
public:
    Tween() = default;
    Tween(const Sequence& sequence);  // NOLINT: implicit, so a sequence nests and stores as a tween

private:
    friend class Tweens;
    friend class Sequence;
    explicit Tween(detail::TweenRef ref) : TweenControls<Tween>(ref) {}
};

}  // namespace engine
