#pragma once
// BgItem: marks background items in the scene data; no fields, no behaviour.

#include "engine/scene/Component.h"

class BgItem final : public engine::Component {
    ENGINE_COMPONENT(BgItem)
};
