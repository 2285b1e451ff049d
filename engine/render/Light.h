#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

// A light source. A directional light shines along its object's forward; point and spot lights reach
// `range` units from the object.
class Light final : public Behaviour {
public:
    LightType type = LightType::Directional;
    Color color = Color::white;
    float intensity = 1.f;
    float range = 10.f;
    float spotAngle = 30.f;   // full cone angle in degrees

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
