#pragma once
// UiSystem: the layout pass and the draw list of every canvas in the world, and the hit test the
// EventSystem uses. One per world; UiSystem::install adds it with Input and the EventSystem.
//
// The pass runs after the late update (so the renderer draws this frame's layout) and on demand
// (the event system runs one before hit-testing a frame's pointer events). It walks each root
// canvas depth first: sizes the canvas to the screen, applies content size fitters and layout
// groups that are dirty, brings every RectTransform up to date, and lists the enabled graphics in
// draw order with what the renderer and the hit test need. Objects without a RectTransform, and
// everything below them, are not part of the UI, with one exception: particle systems. An effect
// on a UI object, or anywhere below one, is listed in the draw list at its place in the hierarchy
// (after its object's graphic, before the children with a RectTransform) and drawn by the canvas
// pass, over what came before it; the 3D pass leaves every particle system under a canvas alone
// (isUnderCanvas). Its particles live in UI world space, so positions and speeds are screen pixels.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/WorldService.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class Object;
class ParticleSystem;
class RectTransform;
class Transform;

// One graphic to draw, back to front. Valid until the next pass; resolve the handles before use
// (they are null once the graphic or its object is destroyed).
struct UiDrawItem {
    Handle<Graphic> graphic;          // set for an image or a text
    // The graphic as it was listed: its version() and colour. The renderer tells an unchanged
    // graphic from these without reading the graphic itself.
    std::uint32_t graphicVersion = 0;
    Color color;
    Handle<ParticleSystem> particles;  // set instead for an effect under the canvas
    Handle<RectTransform> rect;
    Handle<Canvas> canvas;   // the root canvas it belongs to
    int sortOrder = 0;       // of the canvas that orders it (its root, or a nested override)
    UiRect localRect;        // the graphic's rect in its local space (canvas units, pivot at 0)
    // Local space to screen pixels: screen = local * scale + offset while axisAligned (no
    // rotation on the way up); otherwise `matrix` (z of the result is not used).
    bool axisAligned = true;
    Vector2 scale{1.0f};
    Vector2 offset{0.0f};
    Matrix4 matrix{1.0f};
    // Scissor in screen pixels from the masks above it.
    bool clipped = false;
    UiRect clipRect;
    float alpha = 1.0f;       // of the canvas groups above it; multiply the graphic's colour by it
    bool blocksRaycasts = true;
    bool interactable = true;
    bool raycastTarget = true;  // the graphic's, at the pass

    Matrix4 localToScreen() const;
    Vector2 toScreen(Vector2 local) const;
    bool toLocal(Vector2 screen, Vector2& local) const;  // false when seen edge-on or scaled to 0
};

struct UiRaycastHit {
    Graphic* graphic = nullptr;
    Object* object = nullptr;
    Vector2 screenPoint{0.0f};
    int drawIndex = -1;  // index in the draw list
};

class UiSystem final : public WorldService {
public:
    // Adds Input, UiSystem and EventSystem to the world in that order, each only when missing.
    static UiSystem& install(World& world);
    // Registers every UI component type so documents can name them.
    static void registerComponentTypes();
    // True when the object or one of its parents holds a Canvas: its particle systems belong to
    // the canvas pass, not to the 3D view.
    static bool isUnderCanvas(const Object& object);

    void afterLateUpdate(World& world) override { update(world); }
    // Runs the pass now.
    void update(World& world);
    std::int64_t passCount() const { return passCount_; }
    // No graphic was hidden, disabled or destroyed since the draw list was made (end-of-frame
    // code runs in between): every graphic in it is live still.
    bool listedGraphicsLive() const { return Graphic::disabledCount() == listedAtDisabledCount_; }

    const std::vector<UiDrawItem>& drawList() const { return items_; }
    // The topmost graphic under a screen point that takes the pointer: a raycast target, enabled,
    // not under a group that blocks no raycasts, inside every mask above it and accepted by its hit
    // filter. Answers from the last pass.
    bool raycast(Vector2 screenPoint, UiRaycastHit& hit) const;
    // Every such graphic, topmost first.
    void raycastAll(Vector2 screenPoint, std::vector<UiRaycastHit>& hits) const;

    // Canvases register themselves when enabled; the first pass also finds the ones that were
    // enabled before the service existed.
    void registerCanvas(Canvas& canvas);
    void unregisterCanvas(Canvas& canvas);

private:
    struct Inherited {
        bool axisAligned = true;
        Vector2 scale{1.0f};
        Vector2 offset{0.0f};
        Matrix4 matrix{1.0f};
        bool clipped = false;
        UiRect clip;
        float alpha = 1.0f;
        bool blocks = true;
        bool interactable = true;
        int sortOrder = 0;
    };

    void layoutCanvas(Canvas& canvas, int screenWidth, int screenHeight);
    void visit(RectTransform& rt, Vector2 parentSize, Vector2 parentPivot, bool parentChanged, const Inherited& in,
               bool isRoot);
    // The parts of one visit: the rect's place under its parent, its canvas group, its graphic's
    // draw item (clipped by the masks above it) and its mask, which clips its children.
    static Inherited placed(const Transform& t, const Inherited& in);
    static void applyGroup(const CanvasGroup& g, Inherited& me);
    void addDrawItem(RectTransform& rt, Graphic& g, const UiRect& local, const Inherited& me, const Inherited& in);
    static void applyMask(const UiRect& local, const Inherited& in, Inherited& me);
    void fit(RectTransform& rt, Vector2 parentSize, std::size_t begin, std::size_t end);
    void layout(RectTransform& rt, Vector2 size, bool sizeChanged, std::size_t begin, std::size_t end);
    void listParticles(ParticleSystem& particles, const Inherited& in);
    void listLooseParticles(const Object& object, const Inherited& in);
    bool hits(const UiDrawItem& item, Vector2 p) const;

    std::vector<Handle<Canvas>> canvases_;
    std::vector<Canvas*> roots_;
    bool scanned_ = false;
    std::vector<UiDrawItem> items_;
    std::vector<RectTransform*> scratch_;   // children of the rects being visited, as a stack
    std::vector<RectTransform*> laidOut_;   // children of one layout group
    Canvas* currentCanvas_ = nullptr;
    bool anyOverride_ = false;
    std::int64_t passCount_ = 0;
    std::uint64_t listedAtDisabledCount_ = 0;
};

}  // namespace engine
