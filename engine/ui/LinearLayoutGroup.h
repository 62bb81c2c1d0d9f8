#pragma once
// LinearLayoutGroup: children in one row (HorizontalLayoutGroup) or one column
// (VerticalLayoutGroup), spacing apart.
//
// Along the row: with childControl on that axis, each child gets its preferred size, shrunk
// towards its minimum when the row is short of room, and grown by its share of flexible size
// when there is room to spare (childForceExpand counts every child as flexible 1). Without
// control, children keep their size and, when forced to expand, are centred per childAlignment
// in equal shares of the spare room. Across the row: a controlled child spans the room when it is
// flexible or forced to expand, else takes its preferred size (at most the room); either way it
// is aligned per childAlignment.

#include "engine/ui/LayoutGroup.h"

namespace engine {

class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void setSpacing(float s) { spacing_ = s; setDirty(); }
    bool childControl(int axis) const { return axis == 0 ? childControlWidth_ : childControlHeight_; }
    void setChildControl(int axis, bool v) { (axis == 0 ? childControlWidth_ : childControlHeight_) = v; setDirty(); }
    bool childForceExpand(int axis) const { return axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_; }
    void setChildForceExpand(int axis, bool v) {
        (axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_) = v;
        setDirty();
    }
    bool reverseArrangement() const { return reverseArrangement_; }
    void setReverseArrangement(bool v) { reverseArrangement_ = v; setDirty(); }
    int mainAxis() const { return vertical_ ? 1 : 0; }

    void layoutChildren(Vector2 size, const std::vector<RectTransform*>& children) override;
    Wish measure(int axis, Vector2 size, const std::vector<RectTransform*>& children) const override;

protected:
    explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}

    template <class F>
    static void describeLinear(F& f) {
        describeLayout(f);
        f.field("spacing", &LinearLayoutGroup::spacing_);
        f.field("childControlWidth", &LinearLayoutGroup::childControlWidth_);
        f.field("childControlHeight", &LinearLayoutGroup::childControlHeight_);
        f.field("childForceExpandWidth", &LinearLayoutGroup::childForceExpandWidth_);
        f.field("childForceExpandHeight", &LinearLayoutGroup::childForceExpandHeight_);
        f.field("reverseArrangement", &LinearLayoutGroup::reverseArrangement_);
    }

private:
    bool vertical_;
    float spacing_ = 0.0f;
    bool childControlWidth_ = false;
    bool childControlHeight_ = false;
    bool childForceExpandWidth_ = true;
    bool childForceExpandHeight_ = true;
    bool reverseArrangement_ = false;
};

}  // namespace engine
