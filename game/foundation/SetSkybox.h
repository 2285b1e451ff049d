#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

namespace torvex {

// Gives the scene its sky when it starts.
class SetSkybox final : public engine::Behaviour {
public:
    std::shared_ptr<engine::Material> _skyboxMaterial;

protected:
    void Start() override { engine::RenderSettings::SetSkybox(_skyboxMaterial); }
};

}  // namespace torvex
