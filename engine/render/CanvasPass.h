#pragma once
// CanvasPass: the UI part of a frame, drawn from the UI system's draw list (every canvas in draw
// order, back to front, as laid out after this frame's late update). Images draw the triangles
// they build (plain, sliced, filled along an edge or round the centre) with their sprite's texture
// area; texts are laid out from their style runs (rich-text colours, sizes, line breaks) with the
// UI font at the canvas's scale; masks and scroll views scissor what lies below them; canvas-group
// alpha multiplies every colour. A graphic under a rotated parent is drawn through the full
// transform (images) or in its screen-aligned bounding box (texts).
//
// Not drawn yet: UI materials' own shaders (the image draws plainly), bold and italic runs, and
// fonts other than the UI font. Called by the SDL front end between RenderContext::beginUi and
// endUi.

#include <vector>

#include "engine/render/RenderContext.h"
#include "engine/ui/Image.h"

namespace engine {

class SpriteLookup;
class Text;
class World;
struct UiDrawItem;

class CanvasPass {
public:
    CanvasPass(RenderContext& context, SpriteLookup& sprites);

    void draw(World& world);
    int graphicsDrawn() const { return drawn_; }

private:
    void drawImage(const UiDrawItem& item, const Image& image);
    void drawText(const UiDrawItem& item, const Text& text);

    RenderContext& context_;
    SpriteLookup& sprites_;
    std::vector<UiVertex> local_;
    std::vector<BatchVertex> screen_;
    int drawn_ = 0;
};

}  // namespace engine
