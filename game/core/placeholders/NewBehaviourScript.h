#pragma once
// NewBehaviourScript: an empty component kept for scene data; no fields, no behaviour.

#include "engine/scene/Component.h"

class NewBehaviourScript final : public engine::Component {
    ENGINE_COMPONENT(NewBehaviourScript)
};
