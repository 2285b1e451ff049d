#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Vector3.h"

namespace torvex {

// Turns its object about its own up axis.
class RotateObject final : public engine::Behaviour {
public:
    float _speed = 20.f;   // degrees per second

protected:
    void Update() override { transform().Rotate(engine::Vector3(0.f, _speed * engine::Time::deltaTime(), 0.f)); }
};

}  // namespace torvex
