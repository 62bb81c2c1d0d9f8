/*
 * Simulates particles in world space, with directions computed from a running serial. An update
 * ages and moves the living, drops the expired, then walks the time step through emission cycles
 * and spawns what fell due. Playing and emitting are separate states: emission may end while
 * particles still fly, and updates go on until the last one dies.
 */
#include "engine/visual/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/Object.h"

namespace engine {
namespace {

constexpr double kMinDurationSeconds = 0.01;
constexpr float kGoldenFraction = 0.618033988749895f;
constexpr float kGoldenAngleRadians = 2.39996322972865f;

}  // namespace

template <class Fn>
void ParticleSystem::forSelfAndChildren(bool withChildren, Fn fn) {
    fn(*this);
    if (!withChildren) return;
    for (const auto& child : object().children())
        for (ParticleSystem* ps : child->getComponentsInChildren<ParticleSystem>(false)) fn(*ps);
}

void ParticleSystem::play(bool withChildren) {
    forSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.playSelf(); });
}

void ParticleSystem::stop(bool withChildren, ParticleStop how) {
    forSelfAndChildren(withChildren, [how](ParticleSystem& ps) {
        ps.playing_ = false;
        ps.emitting_ = false;
        if (how == ParticleStop::StopEmittingAndClear) ps.particles_.clear();
    });
}

void ParticleSystem::clear(bool withChildren) {
    forSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

void ParticleSystem::playSelf() {
    // A one-shot that has ceased emitting but still has live particles gets past this test and
    // starts a new cycle beside them.
    if (playing_ && emitting_) return;
    playing_ = true;
    emitting_ = true;
    cycleSeconds_ = 0.0;
    emittedThisCycle_ = 0;
    spawnBurst();
}

void ParticleSystem::spawnBurst() {
    for (int i = 0; i < burstCount; ++i) spawn(0.0);
}

void ParticleSystem::spawn(double ageSeconds) {
    // The serial advances even for a particle that is not kept, so each birth always gets the
    // same direction whatever the cap did before it.
    const unsigned n = ++serial_;
    if (particleCount() >= maxParticles || ageSeconds >= startLifetimeSeconds) return;
    // Directions on a sunflower spiral over the cone: even cover without a random source.
    float frac = static_cast<float>(n) * kGoldenFraction;
    frac -= std::floor(frac);
    // The square root evens out the density, which would otherwise crowd round the axis: serial 1
    // gives frac 0.618 and root 0.786, so a 30 degree cone tilts it by 23.6 degrees.
    const float polar = glm::radians(std::clamp(coneAngleDegrees, 0.0f, 180.0f)) * std::sqrt(frac);
    const float azimuth = static_cast<float>(n) * kGoldenAngleRadians;
    const Vector3 local(std::sin(polar) * std::cos(azimuth), std::sin(polar) * std::sin(azimuth), std::cos(polar));
    Particle p;
    p.velocity = transform().rotation() * local * startSpeed;
    p.ageSeconds = static_cast<float>(ageSeconds);
    p.position = transform().position() + p.velocity * p.ageSeconds;
    particles_.push_back(p);
}

void ParticleSystem::advance(double dt) {
    if (dt <= 0.0) return;
    const float step = static_cast<float>(dt);
    // Living particles move before new ones are spawned, because spawn already places a newborn
    // where its age puts it; the other order would move it twice.
    for (Particle& p : particles_) {
        p.ageSeconds += step;
        p.position += p.velocity * step;
    }
    std::erase_if(particles_, [this](const Particle& p) { return p.ageSeconds >= startLifetimeSeconds; });

    // The floor keeps the chunks above zero; with a zero duration the loop below would never
    // finish.
    const double duration = std::max(static_cast<double>(durationSeconds), kMinDurationSeconds);
    const double rate = std::max(static_cast<double>(emissionRate), 0.0);
    double done = 0.0;  // seconds of this step already simulated
    while (emitting_ && done < dt) {
        // Splits the step at the cycle's end. With duration 1, rate 10, cycleSeconds_ 0.95 and dt
        // 0.1, the first chunk is 0.05 and the tenth particle is born aged 0.05; a looping cycle
        // then restarts for the other 0.05.
        const double chunk = std::min(dt - done, duration - cycleSeconds_);
        const double end = cycleSeconds_ + chunk;
        const double afterChunk = dt - done - chunk;  // what is left of the step after this chunk
        if (rate > 0.0) {
            // The small addition stops a product rounded to 2.9999999 from losing a birth that is
            // due.
            const auto due = static_cast<long long>(std::floor(end * rate + 1e-6));
            // Particles born more than maxParticles ago could not all be alive: skip them unborn.
            for (long long k = std::max(emittedThisCycle_, due - maxParticles); k < due; ++k)
                spawn(end - static_cast<double>(k + 1) / rate + afterChunk);
            emittedThisCycle_ = due;
        }
        done += chunk;
        cycleSeconds_ = end;
        if (cycleSeconds_ >= duration - 1e-9) {
            if (loop) {
                cycleSeconds_ = 0.0;
                emittedThisCycle_ = 0;
                for (int i = 0; i < burstCount; ++i) spawn(afterChunk);
            } else {
                emitting_ = false;
                cycleSeconds_ = duration;
            }
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;  // a one-shot has finished
}

// Full until 70% of the lifetime has passed, then a linear fade: lifetime 2 and age 1.7 leave
// 0.15, giving 0.5.
float ParticleSystem::strength(const Particle& p) const {
    const float lifetime = std::max(0.001f, startLifetimeSeconds);
    const float left = 1.0f - p.ageSeconds / lifetime;
    return std::clamp(left / 0.3f, 0.0f, 1.0f);
}

Bounds ParticleSystem::bounds() const {
    if (particles_.empty()) return Renderer::bounds();
    Bounds b(particles_.front().position, Vector3(0.0f));
    for (const Particle& p : particles_) b.encapsulate(p.position);
    // The box so far holds only particle centres, so it is widened by their size.
    b.expand(startSize);
    return b;
}

void ParticleSystem::onEnabled() {
    Renderer::onEnabled();
    if (playOnAwake) playSelf();
}

void ParticleSystem::onDisabled() {
    Renderer::onDisabled();
    playing_ = false;
    emitting_ = false;
    cycleSeconds_ = 0.0;
    particles_.clear();
}

void ParticleSystem::onUpdate() {
    if (!playing_ && particles_.empty()) return;
    advance(useUnscaledTime ? time().unscaledDeltaTime : time().deltaTime);
}

}  // namespace engine
