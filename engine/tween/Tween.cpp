/*
 * Copies the sequence's ref_, so both handles name one core.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/Sequence.h"

namespace engine {

Tween::Tween(const Sequence& sequence) : TweenControls<Tween>(sequence.ref_) {}

}  // namespace engine
