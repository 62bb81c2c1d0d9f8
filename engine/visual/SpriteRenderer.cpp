/*
 * Gives billboards a world box that ignores rotation.
 */
#include "engine/visual/SpriteRenderer.h"

#include <algorithm>

#include "engine/scene/Transform.h"

namespace engine {

Bounds SpriteRenderer::bounds() const {
    if (!billboard) return Renderer::bounds();
    const Vector3 s = glm::abs(transform().lossyScale());
    // Half the diagonal times the largest scale: size 3 x 4 at scale 2 gives radius 5, a box 10
    // wide.
    const float radius = glm::length(size * 0.5f) * std::max({s.x, s.y, s.z});
    return Bounds(transform().position(), Vector3(radius * 2.0f));
}

}  // namespace engine
