/*
 * Drives a countdown marker through four states, at most one change per Snipe call. One restores
 * full size, Start counts down, Update swaps the picture and shrinks the marker, and Exit puts the
 * picture back before the cycle returns to One. Whatever the state, each call ends by trying to
 * place the marker over the given position.
 */
#include "game/battle/screen/CdTime.h"

#include <algorithm>
#include <cstdio>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/battle/screen/UICon.h"
#include "game/core/resources/Resource.h"

void CdTime::onCreated() {
    SpnieState = State::One;
    spnieImage = engine::Handle<engine::Image>(object().getComponent<engine::Image>());
    for (const auto& child : object().children())
        if (child->name() == "Image") cdImage = engine::Handle<engine::Image>(child->getComponent<engine::Image>());
}

// With cdSeconds 3, time 0.5 gives "2.5" and time 3.2 is clamped to "0.0".
std::string CdTime::Label(float cdSeconds, float time) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(std::clamp(cdSeconds - time, 0.0f, 5.0f)));
    return buf;
}

void CdTime::Snipe(float time, const engine::Vector3& pos) {
    Resource* resource = Resource::Get();
    switch (SpnieState) {
        case State::Start:
            if (engine::Text* t = cdText.get()) t->setText(Label(cd, time));
            // The fill is measured against 5 seconds, not against cd: with cd 3 it starts at 0.6.
            if (engine::Image* fill = cdImage.get()) fill->setFillAmount(std::clamp((cd - time) / 5.0f, 0.0f, 1.0f));
            if (time >= cd) SpnieState = State::Update;
            break;
        case State::Update: {
            if (engine::Image* image = spnieImage.get(); image && resource && resource->spnieExit)
                image->setSprite(resource->spnieExit);
            const float k = static_cast<float>(world().time().fixedDeltaTime) * 5.0f;
            const engine::Vector3 s = transform().localScale();
            // Each call removes the fraction k of the current scale, so with a fixed step of 0.02
            // the scale goes 1, 0.9, 0.81 and nears zero without reaching it.
            transform().setLocalScale(s + (engine::Vector3(0.0f) - s) * k);
            if (time >= cd + 1.0f) SpnieState = State::Exit;
            break;
        }
        case State::Exit:
            if (engine::Image* image = spnieImage.get(); image && resource && resource->spnieStart)
                image->setSprite(resource->spnieStart);
            SpnieState = State::One;
            break;
        case State::One:
            transform().setLocalScale(engine::Vector3(1.0f));
            SpnieState = State::Start;
            break;
    }
    UICon* screen = UICon::instance;
    engine::Vector2 local;
    // When the projection fails, the marker keeps its previous position.
    if (screen && screen->WorldToCanvas(pos + engine::Vector3(0.0f, 2.0f, 0.0f), local))
        transform().setLocalPosition(engine::Vector3(local.x, local.y, 0.0f));
}
