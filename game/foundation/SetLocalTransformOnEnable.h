#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace torvex {

// Puts its object back at one local pose every time it is enabled.
class SetLocalTransformOnEnable final : public engine::Behaviour {
public:
    engine::Vector3 _localPosition;
    engine::Vector3 _localEulers;   // degrees
    engine::Vector3 _localScale = engine::Vector3::one;

protected:
    void OnEnable() override {
        engine::Transform& t = transform();
        t.SetLocalScale(_localScale);
        t.SetLocalPosition(_localPosition);
        t.SetLocalRotation(engine::Quaternion::Euler(_localEulers));
    }
};

}  // namespace torvex
