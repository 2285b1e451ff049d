#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"

namespace torvex {

// Places its object relative to its parent when it wakes.
class SetPositionOnAwake final : public engine::Behaviour {
public:
    engine::Vector3 _position;

protected:
    void Awake() override { transform().SetLocalPosition(_position); }
};

}  // namespace torvex
