#include "game/character/pawn/FPCamera.h"

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "game/character/pawn/PawnMovement.h"

namespace torvex {

FPCamera* FPCamera::Main() {
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->GetComponent<FPCamera>() : nullptr;
}

void FPCamera::Awake() {
    KillListener::Awake();
    mCamera = engine::Handle<engine::Camera>(GetComponent<engine::Camera>());
    if (mCamera) mDefaultFov = mCamera->fieldOfView;
    // An automated client would pause all audio here; MyDebug::IsAI is never on, and the engine has no
    // such switch.
}

void FPCamera::SetTarget(PawnMovement* movement, engine::Transform* target) {
    mMovement = engine::Handle<PawnMovement>(movement);
    mTarget = engine::Handle<engine::Transform>(target);
}

void FPCamera::LateUpdate() {
    engine::Transform& camera = transform();
    engine::Transform* target = mTarget.get();
    if (!target) {
        if (!m_CamInit) m_CamInit = engine::Handle<engine::GameObject>(engine::GameObject::FindWithTag(kCameraInitTag));
        if (engine::GameObject* init = m_CamInit.get())
            camera.SetPositionAndRotation(init->transform().position(), init->transform().rotation());
        return;
    }
    const float pitch = mMovement ? mMovement->Pitch() : 0.f;
    camera.SetPositionAndRotation(target->position(), engine::Quaternion::Euler(pitch, target->eulerAngles().y, 0.f));
}

void FPCamera::OnLocalPlayerWasKilledBy(int /*killerId*/) {
    // The camera stays where it was until the death camera moves it.
    SetEnabled(false);
}

void FPCamera::OnLocalPlayerSpawned() { SetEnabled(true); }

void FPCamera::ResetFieldOfView() {
    if (mCamera) mCamera->fieldOfView = mDefaultFov;
    ZoomToggled->Raise(false);
}

void FPCamera::SetFieldOfView(bool zoom, float zoomFov) {
    // A weapon without a scope's field of view keeps the normal one.
    if (!zoom || !(zoomFov > 0.f)) {
        ResetFieldOfView();
        return;
    }
    if (mCamera) mCamera->fieldOfView = zoomFov;
    ZoomToggled->Raise(true);
}

void FPCamera::SetFieldOfView(float fov) {
    if (mCamera) mCamera->fieldOfView = fov;
}

}  // namespace torvex
