#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {

// Emits short-lived particles: in bursts (Emit) and, while playing, `emissionRate` per second of game
// time for `duration` seconds (again and again when looping). Each particle lives `startLifetime`
// seconds. The render backend advances the system once per frame; particleCount() is exact at any
// moment of game time.
class ParticleSystem final : public Behaviour {
public:
    // Above any sensible effect; keeps a mistyped maxParticles from reserving gigabytes.
    static constexpr int kParticleLimit = 100000;

    float duration = 5.f;
    bool loop = true;
    bool playOnAwake = true;   // plays whenever the system is enabled
    float startLifetime = 5.f;
    float startSpeed = 5.f;
    float startSize = 1.f;
    Color startColor = Color::white;
    float emissionRate = 10.f;
    int maxParticles = 1000;   // further particles are not emitted (at most kParticleLimit)

    void Play();
    // Stops emitting; particles already out live on.
    void Stop();
    void Clear();
    void Emit(int count);

    // From Play until Stop, or until a non-looping system has emitted for its duration and its last
    // particle has died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const;
    int particleCount() const;
    // Seconds into the current emission cycle.
    float time() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderBackend;
    void Simulate(double now);
    void Spawn(int count, double now);

    std::vector<double> deathTimes_;   // game time at which each live particle dies
    double playStart_ = 0.0;
    double simulatedUntil_ = 0.0;
    float emissionDebt_ = 0.f;          // fraction of a particle owed to the rate
    bool playing_ = false;
};

}  // namespace engine
