#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"

namespace torvex {

// A billboard parallel to the view: it looks along the main camera's forward direction, not at the
// camera's position, so every billboard on screen shows the same face.
class FaceCamera final : public engine::Behaviour {
protected:
    void LateUpdate() override {
        if (engine::Camera* camera = engine::Camera::main())
            transform().SetRotation(engine::Quaternion::LookRotation(camera->transform().forward()));
    }
};

}  // namespace torvex
