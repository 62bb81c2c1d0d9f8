#pragma once
// FriireBaseMessaging: reserved for push messaging; no fields, no behaviour.

#include "engine/scene/Component.h"

class FriireBaseMessaging final : public engine::Component {
    ENGINE_COMPONENT(FriireBaseMessaging)
};
