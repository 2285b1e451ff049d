/*
 * Stores particles as nothing more than their death times and works out counts and emission from
 * game time. Play starts the clock, Simulate removes the dead and turns elapsed time into whole
 * particles, and both it and Emit add them through Spawn.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/RenderBackend.h"

namespace engine {

void ParticleSystem::Play() {
    const double now = Time::timeAsDouble();
    // Calling Play on a system that is already playing does not restart its clock.
    if (!playing_) {
        playStart_ = now;
        simulatedUntil_ = now;
        emissionDebt_ = 0.f;
    }
    playing_ = true;
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() { deathTimes_.clear(); }

void ParticleSystem::Emit(int count) { Spawn(count, Time::timeAsDouble()); }

bool ParticleSystem::isEmitting() const {
    return playing_ && (loop || Time::timeAsDouble() - playStart_ < static_cast<double>(duration));
}

int ParticleSystem::particleCount() const {
    const double now = Time::timeAsDouble();
    // Counted by time because dead entries stay in the list until the next Simulate.
    return static_cast<int>(std::count_if(deathTimes_.begin(), deathTimes_.end(), [now](double d) { return d > now; }));
}

float ParticleSystem::time() const {
    if (!playing_) return 0.f;
    const float elapsed = static_cast<float>(Time::timeAsDouble() - playStart_);
    if (duration <= 0.f) return 0.f;
    return loop ? Mathf::Repeat(elapsed, duration) : Mathf::Min(elapsed, duration);
}

void ParticleSystem::Spawn(int count, double now) {
    const int capacity = std::clamp(maxParticles, 0, kParticleLimit);
    // One reservation for the system's lifetime rather than growth during play.
    if (deathTimes_.capacity() < static_cast<std::size_t>(capacity)) deathTimes_.reserve(static_cast<std::size_t>(capacity));
    const double death = now + static_cast<double>(std::max(0.f, startLifetime));
    // Particles beyond the capacity are dropped, not queued; a count of 0 or less adds none.
    for (int i = 0; i < count && static_cast<int>(deathTimes_.size()) < capacity; ++i) deathTimes_.push_back(death);
}

void ParticleSystem::Simulate(double now) {
    std::erase_if(deathTimes_, [now](double d) { return d <= now; });
    if (!playing_) return;

    // Emit for the part of this frame that lies inside the emission time.
    double emitUntil = now;
    if (!loop) emitUntil = std::min(now, playStart_ + static_cast<double>(duration));
    if (emitUntil > simulatedUntil_ && emissionRate > 0.f) {
        // From no debt, a rate of 10 over 0.25 s gives 2.5: two particles spawn and 0.5 carries
        // over to the next frame.
        emissionDebt_ += emissionRate * static_cast<float>(emitUntil - simulatedUntil_);
        const int whole = SaturatingCast<int>(emissionDebt_);
        emissionDebt_ -= static_cast<float>(whole);
        Spawn(whole, now);
    }
    // Moves on even when the rate is 0, so raising the rate later does not release a burst for the
    // time already passed.
    simulatedUntil_ = std::max(simulatedUntil_, now);

    if (!loop && now - playStart_ >= static_cast<double>(duration) && deathTimes_.empty()) playing_ = false;
}

void ParticleSystem::OnEnable() {
    RenderBackend::Current().Add(*this);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() { RenderBackend::Current().Remove(*this); }

}  // namespace engine
