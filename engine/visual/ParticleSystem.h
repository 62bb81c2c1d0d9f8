#pragma once
// ParticleSystem: an effect (muzzle flash, blood, smoke, sparks) as a simple deterministic model,
// so headless runs and tests see the same particle counts the window draws.
//
// The model: a cycle lasts `durationSeconds`; `burstCount` particles appear at the start of each
// cycle and `emissionRate` more per second after it (the k-th at k / rate seconds into the
// cycle). Each particle lives `startLifetimeSeconds`, moving at `startSpeed` along a direction
// spread evenly over a cone of `coneAngleDegrees` around the object's forward axis, in world
// space (moving the emitter leaves live particles where they are). A looping system starts a new
// cycle at the end of each; a one-shot stops emitting after one and stops playing once its last
// particle has died. At most `maxParticles` live at once. Time is the world's scaled frame time
// unless `useUnscaledTime`.
//
// play, stop and clear act on the particle systems of active children too, unless told not to.
// Disabling the object stops and clears the system; with `playOnAwake` it plays each time it is
// enabled.

#include <vector>

#include "engine/core/Math.h"
#include "engine/visual/Renderer.h"

namespace engine {

enum class ParticleStop { StopEmitting = 0, StopEmittingAndClear = 1 };

struct Particle {
    Vector3 position{0.0f};  // world space
    Vector3 velocity{0.0f};  // world units per second
    float ageSeconds = 0.0f;
};

class ParticleSystem final : public Renderer {
    ENGINE_COMPONENT(ParticleSystem)
public:
    template <class F>
    static void describe(F& f) {
        Renderer::describe(f);
        f.field("durationSeconds", &ParticleSystem::durationSeconds);
        f.field("loop", &ParticleSystem::loop);
        f.field("playOnAwake", &ParticleSystem::playOnAwake);
        f.field("startColor", &ParticleSystem::startColor);
        f.field("startLifetimeSeconds", &ParticleSystem::startLifetimeSeconds);
        f.field("startSpeed", &ParticleSystem::startSpeed);
        f.field("startSize", &ParticleSystem::startSize);
        f.field("emissionRate", &ParticleSystem::emissionRate);
        f.field("burstCount", &ParticleSystem::burstCount);
        f.field("maxParticles", &ParticleSystem::maxParticles);
        f.field("coneAngleDegrees", &ParticleSystem::coneAngleDegrees);
        f.field("useUnscaledTime", &ParticleSystem::useUnscaledTime);
    }

    // Starts a cycle from its beginning; a system already playing and emitting carries on.
    void play(bool withChildren = true);
    // Ends emission; live particles fade out on their own unless `how` clears them too.
    void stop(bool withChildren = true, ParticleStop how = ParticleStop::StopEmitting);
    // Removes every live particle; emission goes on if playing.
    void clear(bool withChildren = true);

    // From play() until stop(), or until a one-shot's last particle has died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isAlive() const { return emitting_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current cycle.
    double cycleSeconds() const { return cycleSeconds_; }
    // How strongly a particle shows (multiplies its alpha): 1 for the first 70 % of its life,
    // then falling linearly to 0 at its end. Both renderers draw particles this way.
    float strength(const Particle& p) const;

    Bounds localBounds() const override { return Bounds({}, Vector3(startSize)); }
    // The box around the live particles, or around the emitter when there are none.
    Bounds bounds() const override;

    float durationSeconds = 5.0f;  // at least 0.01 in use
    bool loop = true;
    bool playOnAwake = true;
    Color startColor = Color::white();
    float startLifetimeSeconds = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;      // world units
    float emissionRate = 10.0f;  // particles per second
    int burstCount = 0;          // particles at the start of each cycle
    int maxParticles = 1000;
    float coneAngleDegrees = 25.0f;
    bool useUnscaledTime = false;

protected:
    void onEnabled() override;
    void onDisabled() override;
    void onUpdate() override;

private:
    template <class Fn>
    void forSelfAndChildren(bool withChildren, Fn fn);
    void playSelf();
    void advance(double seconds);
    // Adds one particle born `ageSeconds` ago, when there is room and it would still be alive.
    void spawn(double ageSeconds);
    void spawnBurst();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    double cycleSeconds_ = 0.0;
    long long emittedThisCycle_ = 0;  // continuous emission only, not the burst
    unsigned serial_ = 0;             // particles ever made: picks each one's direction
};

}  // namespace engine
