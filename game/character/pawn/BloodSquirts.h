#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"

namespace torvex {

// The match's one blood emitter: moved to each hit and burst once along the hit's normal.
class BloodSquirts final : public engine::Behaviour {
public:
    static constexpr int kParticlesPerSquirt = 10;

    void SquirtBlood(const engine::Vector3& point, const engine::Vector3& normal);

protected:
    void Awake() override;

private:
    engine::Handle<engine::ParticleSystem> mParticles;
};

}  // namespace torvex
