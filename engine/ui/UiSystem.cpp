/*
 * Runs the UI pass: it sizes each live root canvas to the screen, walks its rects depth first and
 * collects what to draw, back to front, in items_. What flows down the tree (place, clip, alpha,
 * raycast flags, sort order) travels in Inherited, copied for each rect, so siblings do not see
 * each other's changes. Order matters within a rect: fitting sets the size that updateInPass()
 * then uses, and the layout group runs before the children are visited. The hit tests read the
 * same list from its end and so answer for the last pass.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/input/Input.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/visual/ParticleSystem.h"

namespace engine {
namespace {

// Null counts as not live, so optional parts can be passed without a check of their own.
bool live(const Component* c) { return c && c->isActiveAndEnabled(); }

// glm matrices are indexed by column first, so m[3] is the translation; z passes through
// unchanged.
Matrix4 affine(Vector2 scale, Vector2 offset) {
    Matrix4 m(1.0f);
    m[0][0] = scale.x;
    m[1][1] = scale.y;
    m[3][0] = offset.x;
    m[3][1] = offset.y;
    return m;
}

// Read from the right: a point is scaled, then rotated, then moved into the parent's space.
Matrix4 localMatrix(const Transform& t) {
    return glm::translate(Matrix4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(Matrix4(1.0f), t.localScale());
}

}  // namespace

// --- Draw items ----------------------------------------------------------------------------------

Matrix4 UiDrawItem::localToScreen() const { return axisAligned ? affine(scale, offset) : matrix; }

Vector2 UiDrawItem::toScreen(Vector2 local) const {
    if (axisAligned) return local * scale + offset;
    return Vector2(matrix * Vector4(local, 0.0f, 1.0f));
}

bool UiDrawItem::toLocal(Vector2 screen, Vector2& local) const {
    if (axisAligned) {
        // A zero scale squashes the rect to a line or a point, which cannot be inverted; `local`
        // is then left unwritten.
        if (scale.x == 0.0f || scale.y == 0.0f) return false;
        local = (screen - offset) / scale;
        return true;
    }
    // A rotated rect can tilt out of the screen plane, so the screen point stands for a line along
    // z. Two points of that line are taken into local space, and the line is cut with the rect's
    // own plane, z = 0.
    const Matrix4 inv = glm::inverse(matrix);
    const Vector3 a(inv * Vector4(screen, 0.0f, 1.0f));
    const Vector3 b(inv * Vector4(screen, 1.0f, 1.0f));
    const Vector3 d = b - a;
    // With d.z near zero the line runs along the rect's plane and has no single crossing point. A
    // matrix that cannot be inverted can show up as a value that is not finite.
    if (!std::isfinite(a.x) || std::abs(d.z) < 1e-6f) return false;
    // Solves a.z + t * d.z = 0: a.z = -2 and d.z = 4 give t = 0.5, halfway from a to b.
    const Vector3 p = a + d * (-a.z / d.z);
    local = Vector2(p.x, p.y);
    return true;
}

// --- Set-up --------------------------------------------------------------------------------------

UiSystem& UiSystem::install(World& world) {
    registerComponentTypes();
    if (!world.findService<Input>()) world.addService<Input>();
    UiSystem* ui = world.findService<UiSystem>();
    if (!ui) ui = &world.addService<UiSystem>();
    if (!world.findService<EventSystem>()) world.addService<EventSystem>();
    return *ui;
}

void UiSystem::registerComponentTypes() {
    ComponentRegistry::add<RectTransform>();
    ComponentRegistry::add<Canvas>();
    ComponentRegistry::add<CanvasGroup>();
    ComponentRegistry::add<Image>();
    ComponentRegistry::add<Text>();
    ComponentRegistry::add<RectMask>();
    ComponentRegistry::add<Button>();
    ComponentRegistry::add<Toggle>();
    ComponentRegistry::add<ToggleGroup>();
    ComponentRegistry::add<Slider>();
    ComponentRegistry::add<Scrollbar>();
    ComponentRegistry::add<InputField>();
    ComponentRegistry::add<ScrollRect>();
    ComponentRegistry::add<HorizontalLayoutGroup>();
    ComponentRegistry::add<VerticalLayoutGroup>();
    ComponentRegistry::add<GridLayoutGroup>();
    ComponentRegistry::add<LayoutElement>();
    ComponentRegistry::add<ContentSizeFitter>();
}

// The walk starts at the object itself, and only the presence of a Canvas counts: a disabled one
// still gives true.
bool UiSystem::isUnderCanvas(const Object& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (t->object().getComponent<Canvas>()) return true;
    return false;
}

void UiSystem::registerCanvas(Canvas& canvas) {
    const Handle<Canvas> h(&canvas);
    // A canvas can arrive both by registering itself and through the scan in update(); a second
    // entry would have it laid out and listed twice.
    if (std::find(canvases_.begin(), canvases_.end(), h) == canvases_.end()) canvases_.push_back(h);
}

void UiSystem::unregisterCanvas(Canvas& canvas) {
    const Handle<Canvas> h(&canvas);
    std::erase(canvases_, h);
}

// --- The pass ------------------------------------------------------------------------------------

void UiSystem::update(World& world) {
    // The scan is done once per UiSystem; canvases enabled later have to come in through
    // registerCanvas().
    if (!scanned_) {
        for (Canvas* c : world.findObjectsOfType<Canvas>()) registerCanvas(*c);
        scanned_ = true;
    }
    // The size used when the world has no Input service.
    int width = 1920, height = 1080;
    if (const Input* input = world.findService<Input>()) {
        width = input->screenWidth();
        height = input->screenHeight();
    }
    items_.clear();
    anyOverride_ = false;
    roots_.clear();
    // Drops the handles of destroyed canvases, so the list does not keep dead entries.
    std::erase_if(canvases_, [](const Handle<Canvas>& h) { return !h; });
    for (const auto& h : canvases_)
        if (Canvas* c = h.get(); live(c) && c->isRootCanvas()) roots_.push_back(c);
    // Lower sort orders are laid out first and so end up further back; the stable sort keeps
    // canvases of equal order as they were registered.
    std::stable_sort(roots_.begin(), roots_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder() < b->sortOrder(); });
    RectTransform::passStamp_ = ++RectTransform::lastPassStamp_;
    for (Canvas* c : roots_) layoutCanvas(*c, width, height);
    RectTransform::passStamp_ = 0;
    // Without an override the items already follow the order of the roots. With one they may not:
    // a nested canvas of order 5 below a root of order 0 must move past the items of another root
    // of order 3. Stability keeps the hierarchy order among equals.
    if (anyOverride_)
        std::stable_sort(items_.begin(), items_.end(),
                         [](const UiDrawItem& a, const UiDrawItem& b) { return a.sortOrder < b.sortOrder; });
    ++passCount_;
    // Taken once the list is complete, as listedGraphicsLive() compares the running count with
    // this one.
    listedAtDisabledCount_ = Graphic::disabledCount();
}

void UiSystem::layoutCanvas(Canvas& canvas, int screenWidth, int screenHeight) {
    RectTransform* rt = RectTransform::of(canvas.object());
    if (!rt) return;  // Canvas::onCreated adds one; a canvas that was never created is not live
    const float scale = canvas.computeScaleFactor(screenWidth, screenHeight);
    const Vector2 screen(static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    // Canvas units, not pixels: a 1920 x 1080 screen at scale 2 gives a canvas of 960 x 540.
    const Vector2 size = screen / scale;
    canvas.passScale_ = scale;
    canvas.passSize_ = size;

    // The root is placed by the canvas, not by anchors: centred on the screen, scaled.
    rt->anchorMin_ = rt->anchorMax_ = Vector2(0.0f);
    rt->pivot_ = Vector2(0.5f);
    rt->sizeDelta_ = size;
    // With the pivot in the middle, the centre of the screen is the right position: at scale 2 on
    // a 1920 pixel wide screen, local x from -480 to 480 lands on 0 to 1920.
    rt->anchoredPosition_ = screen * 0.5f;
    Transform& t = rt->transform();
    const Vector3& lp = t.localPosition();
    // Set only when x or y differs, and with the old z, so a depth given to the canvas is kept.
    if (lp.x != screen.x * 0.5f || lp.y != screen.y * 0.5f) t.setLocalPosition(Vector3(screen * 0.5f, lp.z));
    if (t.localScale() != Vector3(scale, scale, 1.0f)) t.setLocalScale(Vector3(scale, scale, 1.0f));
    rt->written_ = screen * 0.5f;
    rt->appliedParentKey_ = rt->parentKeyNow();
    rt->synced_ = true;

    currentCanvas_ = &canvas;
    // Without a parent the walk starts from the identity mapping, because UI world space is screen
    // pixels already.
    Inherited top;
    top.sortOrder = canvas.sortOrder();
    if (Transform* parent = t.parent()) {  // a canvas below a plain object: follow it
        // Even an unrotated parent switches to the matrix, and the whole canvas then stays on that
        // path.
        top.axisAligned = false;
        top.matrix = parent->localToWorldMatrix();
    }
    visit(*rt, Vector2(0.0f), Vector2(0.0f), false, top, true);
    currentCanvas_ = nullptr;
}

void UiSystem::visit(RectTransform& rt, Vector2 parentSize, Vector2 parentPivot, bool parentChanged,
                     const Inherited& in, bool isRoot) {
    const RectTransform::Parts& parts = rt.parts();

    // scratch_ is one stack for the whole recursion. This rect's children are the range from begin
    // to end; deeper visits push above end and cut back to it when they return. The range is kept
    // as indices because a push can move the storage.
    const std::size_t begin = scratch_.size();
    bool looseChildren = false;  // active children without a RectTransform (may hold effects)
    for (const auto& child : rt.object().children()) {
        if (!child->activeSelf()) continue;
        if (RectTransform* c = RectTransform::of(*child)) scratch_.push_back(c);
        else looseChildren = true;
    }
    const std::size_t end = scratch_.size();

    // A root is skipped, since layoutCanvas() has already set its size from the screen.
    if (!isRoot && live(parts.fitter)) fit(rt, parentSize, begin, end);
    const bool changed = rt.updateInPass(parentSize, parentPivot, parentChanged);
    const Vector2 size = rt.passSize_;
    const Vector2 pivot = rt.pivot();

    Inherited me = placed(rt.transform(), in);
    if (CanvasGroup* g = parts.group; live(g)) applyGroup(*g, me);
    // A root's order is in `in` already. The override is set before the item is listed, so it
    // covers this rect's own graphic as well as everything below.
    if (!isRoot && live(parts.canvas) && parts.canvas->overrideSorting()) {
        me.sortOrder = parts.canvas->sortOrder();
        anyOverride_ = true;
    }

    // The pivot is the local origin: a size of 200 x 100 with pivot (0.5, 0) spans x -100 to 100
    // and y 0 to 100.
    const UiRect local{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    if (Graphic* g = parts.graphic; live(g)) addDrawItem(rt, *g, local, me, in);
    if (live(parts.particles)) listParticles(*parts.particles, me);
    if (looseChildren) {
        for (const auto& child : rt.object().children())
            if (child->activeSelf() && !RectTransform::of(*child)) listLooseParticles(*child, me);
    }
    // Comes after this rect's own graphic and effects are listed, so the mask clips the children
    // visited next but not the rect that carries it.
    if (live(parts.mask)) applyMask(local, in, me);

    if (live(parts.layout)) layout(rt, size, changed, begin, end);

    for (std::size_t i = begin; i < end; ++i) visit(*scratch_[i], size, pivot, changed, me, false);
    scratch_.resize(begin);
}

UiSystem::Inherited UiSystem::placed(const Transform& t, const Inherited& in) {
    Inherited me = in;
    const Quaternion& q = t.localRotation();
    // A quaternion with x, y and z at zero is no rotation, whatever the sign of w. The test is
    // exact, so even a slight rotation takes the matrix path.
    const bool unrotated = q.x == 0.0f && q.y == 0.0f && q.z == 0.0f;
    if (in.axisAligned && unrotated) {
        const Vector3& lp = t.localPosition();
        const Vector3& ls = t.localScale();
        // The position is in the parent's units and so uses the parent's scale: offset 960, scale
        // 2 and local x 10 give 980.
        me.offset = in.offset + in.scale * Vector2(lp.x, lp.y);
        me.scale = in.scale * Vector2(ls.x, ls.y);
    } else {
        // Scale and offset are not kept up from here on, so the subtree must go on using the
        // matrix.
        me.axisAligned = false;
        me.matrix = (in.axisAligned ? affine(in.scale, in.offset) : in.matrix) * localMatrix(t);
    }
    return me;
}

void UiSystem::applyGroup(const CanvasGroup& g, Inherited& me) {
    // Replaces just these three values; the clip and the sort order still come from above.
    if (g.ignoreParentGroups()) {
        me.alpha = g.alpha();
        me.blocks = g.blocksRaycasts();
        me.interactable = g.interactable();
    } else {
        // Alphas multiply, so 0.5 inside 0.5 shows at 0.25. A flag that is false stays false
        // further down until a group ignores its parents.
        me.alpha *= g.alpha();
        me.blocks = me.blocks && g.blocksRaycasts();
        me.interactable = me.interactable && g.interactable();
    }
}

void UiSystem::addDrawItem(RectTransform& rt, Graphic& g, const UiRect& local, const Inherited& me,
                           const Inherited& in) {
    UiDrawItem& item = items_.emplace_back();
    item.graphic = &g;
    item.graphicVersion = g.version();
    item.color = g.drawColor();
    item.rect = &rt;
    item.canvas = currentCanvas_;
    item.sortOrder = me.sortOrder;
    item.localRect = local;
    item.axisAligned = me.axisAligned;
    item.scale = me.scale;
    item.offset = me.offset;
    if (!me.axisAligned) item.matrix = me.matrix;
    // The clip is the one handed down from above, without any mask on this same rect.
    item.clipped = in.clipped;
    item.clipRect = in.clip;
    item.alpha = me.alpha;
    item.blocksRaycasts = me.blocks;
    item.interactable = me.interactable;
    item.raycastTarget = g.raycastTarget();
}

void UiSystem::applyMask(const UiRect& local, const Inherited& in, Inherited& me) {
    // A temporary item, used for its toScreen() so the mask's corners go through the same mapping
    // as the drawn rects.
    UiDrawItem probe;
    probe.axisAligned = me.axisAligned;
    probe.scale = me.scale;
    probe.offset = me.offset;
    probe.matrix = me.matrix;
    const Vector2 corners[4] = {probe.toScreen(local.min()), probe.toScreen({local.x, local.yMax()}),
                                probe.toScreen(local.max()), probe.toScreen({local.xMax(), local.y})};
    // Under rotation any corner can be the outermost. The clip is the box around them: a 100 x 100
    // pixel mask turned 45 degrees in the screen plane clips to about 141 x 141.
    Vector2 lo = corners[0], hi = corners[0];
    for (const Vector2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    const UiRect box = UiRect::fromMinMax(lo, hi);
    // Nested masks can only narrow the clip they inherit.
    me.clip = in.clipped ? in.clip.intersect(box) : box;
    me.clipped = true;
}

void UiSystem::listParticles(ParticleSystem& particles, const Inherited& in) {
    UiDrawItem& item = items_.emplace_back();
    item.particles = &particles;
    item.canvas = currentCanvas_;
    item.sortOrder = in.sortOrder;
    item.clipped = in.clipped;
    item.clipRect = in.clip;
    item.alpha = in.alpha;
    // Effects take no pointer, so hits() turns them down before it looks for a graphic, which they
    // do not have.
    item.blocksRaycasts = false;
    item.interactable = false;
    item.raycastTarget = false;
}

void UiSystem::listLooseParticles(const Object& object, const Inherited& in) {
    for (const auto& c : object.components())
        if (auto* p = dynamic_cast<ParticleSystem*>(c.get()); live(p) && !p->destroyQueued()) listParticles(*p, in);
    // Goes into every active child, with or without a RectTransform, because visit() does not
    // descend below a loose object.
    for (const auto& child : object.children())
        if (child->activeSelf()) listLooseParticles(*child, in);
}

void UiSystem::fit(RectTransform& rt, Vector2 parentSize, std::size_t begin, std::size_t end) {
    const ContentSizeFitter& fitter = *rt.parts().fitter;
    LayoutGroup* group = live(rt.parts().layout) ? rt.parts().layout : nullptr;
    // Filters the children as layout() does, so the group measures the same ones it will place.
    laidOut_.clear();
    if (group) {
        for (std::size_t i = begin; i < end; ++i) {
            const LayoutElement* e = scratch_[i]->parts().element;
            if (!(live(e) && e->ignoreLayout())) laidOut_.push_back(scratch_[i]);
        }
    }
    Vector2 sizeDelta = rt.sizeDelta();
    const Vector2 span = rt.anchorMax() - rt.anchorMin();
    // Both axes are measured against the size before fitting; the result for x is not fed into y.
    const Vector2 current = rt.sizeFor(parentSize);
    for (int axis = 0; axis < 2; ++axis) {
        const ContentSizeFitter::Fit f = fitter.fit(axis);
        if (f == ContentSizeFitter::Fit::Unconstrained) continue;
        // Remains 0 when nothing supplies a size, as for a MinSize fit on a graphic without a
        // layout group.
        float wanted = 0.0f;
        if (group) {
            const LayoutGroup::Wish w = group->measure(axis, current, laidOut_);
            wanted = f == ContentSizeFitter::Fit::MinSize ? w.min : w.preferred;
        } else if (Graphic* g = rt.parts().graphic; live(g) && f == ContentSizeFitter::Fit::PreferredSize) {
            wanted = g->preferredSize()[axis];
        }
        // sizeDelta is what comes on top of the anchored span: anchors 0 to 1 in a parent 400 wide
        // already span 400, so a wanted width of 250 needs -150.
        sizeDelta[axis] = wanted - span[axis] * parentSize[axis];
    }
    rt.setDrivenSizeDelta(sizeDelta);
}

void UiSystem::layout(RectTransform& rt, Vector2 size, bool sizeChanged, std::size_t begin, std::size_t end) {
    LayoutGroup& group = *rt.parts().layout;
    laidOut_.clear();
    // A cheap fingerprint of which children take part and in what order. Multiplying before each
    // addition makes the order count: generations 5 then 7 give a different value from 7 then 5.
    std::uint64_t signature = 0;
    for (std::size_t i = begin; i < end; ++i) {
        RectTransform* c = scratch_[i];
        const LayoutElement* e = c->parts().element;
        if (live(e) && e->ignoreLayout()) continue;
        laidOut_.push_back(c);
        signature = signature * 1000003u + c->handleGeneration();
    }
    signature ^= laidOut_.size() * 0x9E3779B97F4A7C15ull;
    // Placing the children is skipped only if all four hold: the group is clean, its size is
    // unchanged, no child asked for a new layout and the fingerprint matches.
    if (!group.dirty_ && !sizeChanged && !rt.childLayoutDirty() && signature == group.signature_) return;
    group.layoutChildren(size, laidOut_);
    group.dirty_ = false;
    group.signature_ = signature;
    rt.setChildLayoutDirty(false);
}

// --- Hit test ------------------------------------------------------------------------------------

bool UiSystem::hits(const UiDrawItem& item, Vector2 p) const {
    // Geometry first: most items are not under the point, and it needs no lookup.
    if (!item.blocksRaycasts || !item.raycastTarget) return false;
    if (item.clipped && !item.clipRect.contains(p)) return false;
    Vector2 local;
    if (!item.toLocal(p, local) || !item.localRect.contains(local)) return false;
    Graphic* g = item.graphic.get();
    // The item holds the state at the pass; the graphic may have been disabled or destroyed since,
    // so it is asked again.
    if (!g || !g->raycastTarget() || !g->isActiveAndEnabled()) return false;
    // No filter means accepted; a filter is given the screen point, not the local one.
    return !g->hitFilter() || g->hitFilter()(p);
}

bool UiSystem::raycast(Vector2 screenPoint, UiRaycastHit& hit) const {
    // The last item drawn is on top, so the search runs backwards. The index is signed so that an
    // empty list starts at -1 and ends at once.
    for (int i = static_cast<int>(items_.size()) - 1; i >= 0; --i) {
        const UiDrawItem& item = items_[static_cast<std::size_t>(i)];
        if (!hits(item, screenPoint)) continue;
        Graphic* g = item.graphic.get();
        hit = {g, &g->object(), screenPoint, i};
        return true;
    }
    hit = {};
    return false;
}

void UiSystem::raycastAll(Vector2 screenPoint, std::vector<UiRaycastHit>& out) const {
    out.clear();
    for (int i = static_cast<int>(items_.size()) - 1; i >= 0; --i) {
        const UiDrawItem& item = items_[static_cast<std::size_t>(i)];
        if (!hits(item, screenPoint)) continue;
        // Resolves to a graphic, since hits() returns false for a null handle.
        Graphic* g = item.graphic.get();
        out.push_back({g, &g->object(), screenPoint, i});
    }
}

}  // namespace engine
