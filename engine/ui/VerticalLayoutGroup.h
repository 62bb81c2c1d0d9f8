#pragma once
// VerticalLayoutGroup: children one below the other, top to bottom (see LinearLayoutGroup).

#include "engine/ui/LinearLayoutGroup.h"

namespace engine {

class VerticalLayoutGroup final : public LinearLayoutGroup {
    ENGINE_COMPONENT(VerticalLayoutGroup)
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
    template <class F>
    static void describe(F& f) {
        describeLinear(f);
    }
};

}  // namespace engine
