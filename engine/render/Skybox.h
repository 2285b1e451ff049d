#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"

namespace engine {

// Beside a camera: the sky that camera draws instead of RenderSettings::skybox().
class Skybox final : public Behaviour {
public:
    std::shared_ptr<Material> material;
};

}  // namespace engine
