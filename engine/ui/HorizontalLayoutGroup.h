#pragma once
// HorizontalLayoutGroup: children side by side, left to right (see LinearLayoutGroup).

#include "engine/ui/LinearLayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup final : public LinearLayoutGroup {
    ENGINE_COMPONENT(HorizontalLayoutGroup)
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
    template <class F>
    static void describe(F& f) {
        describeLinear(f);
    }
};

}  // namespace engine
