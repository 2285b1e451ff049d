#include "game/character/pawn/FPCamera.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace torvex {

FPCamera* FPCamera::Main() {
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->GetComponent<FPCamera>() : nullptr;
}

void FPCamera::ResetFieldOfView() { SetFieldOfView(false, 0.f); }

void FPCamera::SetFieldOfView(bool zoomed, float zoomFieldOfView) {
    if (auto* camera = GetComponent<engine::Camera>())
        camera->fieldOfView = zoomed && zoomFieldOfView > 0.f ? zoomFieldOfView : kDefaultFieldOfView;
}

}  // namespace torvex
