#pragma once
// ContentSizeFitter: sizes its own rect to its content on each axis it is told to: the preferred
// or minimum size of its layout group (a scroll view's content growing with its rows), or of its
// graphic when it has no group (a text). Applied by the layout pass before the rect's children
// are placed.

#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

namespace engine {

class ContentSizeFitter final : public Component {
    ENGINE_COMPONENT(ContentSizeFitter)
public:
    enum class Fit { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    template <class F>
    static void describe(F& f) {
        f.field("horizontalFit", &ContentSizeFitter::horizontalFit_);
        f.field("verticalFit", &ContentSizeFitter::verticalFit_);
    }

    Fit fit(int axis) const { return axis == 0 ? horizontalFit_ : verticalFit_; }
    void setFit(int axis, Fit fit) { (axis == 0 ? horizontalFit_ : verticalFit_) = fit; }

private:
    Fit horizontalFit_ = Fit::Unconstrained;
    Fit verticalFit_ = Fit::Unconstrained;
};

}  // namespace engine
