#pragma once
// IPhoneBridge: reserved for the iPhone platform bridge; no fields, no behaviour.

#include "engine/scene/Component.h"

class IPhoneBridge final : public engine::Component {
    ENGINE_COMPONENT(IPhoneBridge)
};
