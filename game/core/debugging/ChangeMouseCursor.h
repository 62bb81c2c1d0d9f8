#pragma once
// ChangeMouseCursor: a debug cursor. Every frame it asks for the system pointer to be hidden and
// places a 10 x 10 picture of mouseTexture with its top-left corner at the pointer, in drawing
// coordinates (y down from the top of the screen; the pointer counts y up from the bottom). The
// engine has no immediate-mode drawing pass, so the rectangle is kept for whatever draws it.

#include <memory>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"

class ChangeMouseCursor final : public engine::Component {
    ENGINE_COMPONENT(ChangeMouseCursor)
public:
    template <class F>
    static void describe(F& f) {
        f.field("mouseTexture", &ChangeMouseCursor::mouseTexture);
    }

    static constexpr float kSize = 10.0f;

    std::shared_ptr<const engine::Texture> mouseTexture;
    bool systemPointerHidden = false;
    // x, y of the top-left corner in drawing coordinates, then width and height.
    engine::Vector4 cursorRect{0.0f};

protected:
    void onUpdate() override;
};
