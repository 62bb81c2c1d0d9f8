#pragma once
// ItemShowManager: an empty component kept for scene data; no fields, no behaviour.

#include "engine/scene/Component.h"

class ItemShowManager final : public engine::Component {
    ENGINE_COMPONENT(ItemShowManager)
};
