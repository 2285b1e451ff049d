#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace torvex {

// One pooled explosion effect: its particles and its sound, played where the blast is. The object
// stays active after a play; the pool simply plays it again elsewhere.
class Explosion final : public engine::Behaviour {
public:
    static constexpr const char* kTemplateName = "Explosion";

    void Play(const engine::Vector3& position);
};

}  // namespace torvex
