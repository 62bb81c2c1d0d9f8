#pragma once
// Wave: one numbered wave of a level's wave template ("Wave" + n, a direct child of the template's
// root). At registration it reads its number from its name and sets up (and hides) the enemies
// among its descendants; when the player's walk opens it, it shows them and starts their routes;
// when the last is removed it sends the player on after 0.8 s, or ends the battle as won.

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class ParticleSystem;
}
class NpcBasic;

enum class ActiveType { Time = 0, Wave = 1 };

class Wave final : public engine::Component {
    ENGINE_COMPONENT(Wave)
public:
    template <class F>
    static void describe(F& f) {
        f.field("ActiveType", &Wave::ActiveType);
        f.field("WaveTime", &Wave::WaveTime);
    }

    void InstanceShotEffects();
    void PlayShotEffects(const engine::Vector3& pos);
    // Registration: the number from the name, then the enemies' set-up.
    void m_OnEnable();
    void GetAddNpcBasic();
    void ActiveWave();
    void Stop();
    // An enemy leaves the wave (dead, or out with its drone); the last one schedules "OnAcWave".
    void RemoveBasic(NpcBasic* enemy);
    void OnAcWave();
    bool GetIsExit() const { return npcBasics.empty(); }

    ::ActiveType ActiveType = ::ActiveType::Wave;
    int m_Wave = 0;
    float WaveTime = 0.0f;  // seconds a timed wave waits; only the unused timed opening reads it
    std::vector<engine::Handle<NpcBasic>> npcBasics;
    engine::Handle<engine::ParticleSystem> ByhItPar;

    static constexpr double kWalkOnDelaySeconds = 0.8;

protected:
    void onCreated() override;
};
