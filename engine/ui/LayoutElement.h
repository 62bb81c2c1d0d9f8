#pragma once
// LayoutElement: what a child tells the layout group above it. Sizes below 0 mean "not set": the
// group then uses the child's own wishes (a nested group's or graphic's preferred size, else 0).
// Flexible sizes share out the space left over, in proportion. ignoreLayout takes the child out
// of the group altogether (the group neither places nor counts it).

#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

namespace engine {

class LayoutElement final : public Component {
    ENGINE_COMPONENT(LayoutElement)
public:
    template <class F>
    static void describe(F& f) {
        f.field("ignoreLayout", &LayoutElement::ignoreLayout_);
        f.field("minWidth", &LayoutElement::minWidth_);
        f.field("minHeight", &LayoutElement::minHeight_);
        f.field("preferredWidth", &LayoutElement::preferredWidth_);
        f.field("preferredHeight", &LayoutElement::preferredHeight_);
        f.field("flexibleWidth", &LayoutElement::flexibleWidth_);
        f.field("flexibleHeight", &LayoutElement::flexibleHeight_);
    }

    bool ignoreLayout() const { return ignoreLayout_; }
    void setIgnoreLayout(bool v) { ignoreLayout_ = v; touch(); }
    float minSize(int axis) const { return axis == 0 ? minWidth_ : minHeight_; }
    float preferredSize(int axis) const { return axis == 0 ? preferredWidth_ : preferredHeight_; }
    float flexibleSize(int axis) const { return axis == 0 ? flexibleWidth_ : flexibleHeight_; }
    void setMinSize(int axis, float v) { (axis == 0 ? minWidth_ : minHeight_) = v; touch(); }
    void setPreferredSize(int axis, float v) { (axis == 0 ? preferredWidth_ : preferredHeight_) = v; touch(); }
    void setFlexibleSize(int axis, float v) { (axis == 0 ? flexibleWidth_ : flexibleHeight_) = v; touch(); }

private:
    void touch();  // the parent's layout must run again

    bool ignoreLayout_ = false;
    float minWidth_ = -1.0f, minHeight_ = -1.0f;
    float preferredWidth_ = -1.0f, preferredHeight_ = -1.0f;
    float flexibleWidth_ = -1.0f, flexibleHeight_ = -1.0f;
};

}  // namespace engine
