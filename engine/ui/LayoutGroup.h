#pragma once
// LayoutGroup: places the children of its object (those active, with a RectTransform and not
// ignoring layout). The layout pass calls layoutChildren() when the group is dirty: its settings,
// its own size, the set of children or a child's size changed. Children it places get point
// anchors at the parent's top-left corner; their anchored position and (when the group controls
// it) their size are the group's from then on.
//
// Positions inside the group are measured from its top-left corner inward (x right, y down),
// after the padding; childAlignment places the children's block in the room left over.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

struct UiPadding {
    int left = 0, right = 0, top = 0, bottom = 0;
    template <class F>
    static void describe(F& f) {
        f.field("left", &UiPadding::left);
        f.field("right", &UiPadding::right);
        f.field("top", &UiPadding::top);
        f.field("bottom", &UiPadding::bottom);
    }
    float along(int axis) const { return static_cast<float>(axis == 0 ? left + right : top + bottom); }
    float start(int axis) const { return static_cast<float>(axis == 0 ? left : top); }
    friend bool operator==(const UiPadding&, const UiPadding&) = default;
};

class LayoutGroup : public Component {
public:
    const UiPadding& padding() const { return padding_; }
    void setPadding(const UiPadding& p) { padding_ = p; setDirty(); }
    TextAnchor childAlignment() const { return childAlignment_; }
    void setChildAlignment(TextAnchor a) { childAlignment_ = a; setDirty(); }

    // Places `children` in a rect of `size` (the group's own, this pass).
    virtual void layoutChildren(Vector2 size, const std::vector<RectTransform*>& children) = 0;
    // What a child wants on one axis (see childWish).
    struct Wish {
        float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
    };
    // What the group needs on one axis to hold its children, at least and at best; `size` is its
    // current size (a grid that flows needs its width to know its height).
    virtual Wish measure(int axis, Vector2 size, const std::vector<RectTransform*>& children) const = 0;

    bool dirty() const { return dirty_; }
    void setDirty() { dirty_ = true; }

    // --- Shared by groups and the layout pass ---------------------------------------------------
    // The children of `parent` a group lays out, in sibling order.
    static void collectChildren(const RectTransform& parent, std::vector<RectTransform*>& out);
    // One child's wishes on an axis: a LayoutElement's values when set, else the child's own
    // group's, else its graphic's preferred size, else 0; flexible defaults to 0. The preferred
    // size is never below the minimum.
    static Wish childWish(RectTransform& child, int axis);
    // Puts a child at (x, y) from the group's top-left, with the given size.
    static void place(RectTransform& child, Vector2 topLeft, Vector2 size);

protected:
    template <class F>
    static void describeLayout(F& f) {
        f.field("padding", &LayoutGroup::padding_);
        f.field("childAlignment", &LayoutGroup::childAlignment_);
    }

private:
    friend class UiSystem;

    UiPadding padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    bool dirty_ = true;
    std::uint64_t signature_ = 0;
};

}  // namespace engine
