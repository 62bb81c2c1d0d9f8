#pragma once
// RectMask: clips everything below it in the hierarchy to its own rectangle. The pointer cannot
// hit the clipped-away parts, and the draw list marks every graphic below it with the clipping
// rectangle (screen pixels) for the renderer to scissor with. Nested masks clip to their overlap.
// The mask's own graphic is not clipped by it.

#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

namespace engine {

class RectMask final : public Component {
    ENGINE_COMPONENT(RectMask)
public:
    template <class F>
    static void describe(F&) {}
};

}  // namespace engine
