#pragma once
// SpriteRenderer: a flat picture in the world (a ground shadow, a marker). The quad lies in the
// object's x-y plane, centred on it, `size` world units large; a billboard turns to face each
// camera instead, keeping only the object's position and scale.

#include <string>

#include "engine/core/Math.h"
#include "engine/visual/Renderer.h"

namespace engine {

class SpriteRenderer final : public Renderer {
    ENGINE_COMPONENT(SpriteRenderer)
public:
    template <class F>
    static void describe(F& f) {
        Renderer::describe(f);
        f.field("sprite", &SpriteRenderer::sprite);
        f.field("color", &SpriteRenderer::color);
        f.field("size", &SpriteRenderer::size);
        f.field("billboard", &SpriteRenderer::billboard);
        f.field("flipX", &SpriteRenderer::flipX);
        f.field("flipY", &SpriteRenderer::flipY);
    }

    Bounds localBounds() const override { return Bounds({}, Vector3(size, 0.0f)); }
    // A billboard may face any way, so its bound is the box around every way it can turn.
    Bounds bounds() const override;

    std::string sprite;             // content name of the sprite; empty draws nothing
    Color color = Color::white();   // multiplies the sprite's pixels, alpha included
    Vector2 size{1.0f, 1.0f};       // world units before the object's scale
    bool billboard = false;
    bool flipX = false;
    bool flipY = false;
};

}  // namespace engine
