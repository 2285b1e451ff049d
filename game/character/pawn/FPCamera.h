#pragma once
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/PerClient.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/foundation/KillListener.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace torvex {

class PawnMovement;

// The first-person camera on the main camera's object. While the local player lives it puts the camera
// at the local pawn's eye point with the pawn's pitch and yaw; before the first spawn it holds the map's
// "CameraInit" pose; from the local player's death to the next spawn it is off and the death camera
// (FollowKiller) moves the camera instead. It also switches the field of view for the sniper scope.
class FPCamera final : public KillListener {
public:
    static constexpr float kDefaultFieldOfView = 60.f;   // the map camera's, set by its scene builder
    static constexpr const char* kCameraInitTag = "CameraInit";

    // Raised with true when the scope's field of view is applied, with false when the default returns.
    static inline engine::PerClient<engine::Event<bool>> ZoomToggled;

    // Stored only: nothing in the game reads or writes it.
    float Recoil = 0.f;
    // Written by CameraShake; the camera does not apply it.
    engine::Vector3 CameraShakeOffset;

    // The one on the main camera, or nullptr (no main camera, or one without a first-person camera).
    static FPCamera* Main();

    // The pawn to follow: its movement gives the pitch, `target` (its eye point) the position and yaw.
    void SetTarget(PawnMovement* movement, engine::Transform* target);
    // The normal view; also leaves a scope's zoom.
    void ResetFieldOfView();
    // The scope's field of view when zoomed, the normal one otherwise; announced through ZoomToggled.
    void SetFieldOfView(bool zoom, float zoomFov);
    // Sets the field of view without announcing it.
    void SetFieldOfView(float fov);

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnLocalPlayerWasKilledBy(int killerId) override;
    void OnLocalPlayerSpawned() override;

private:
    engine::Handle<engine::GameObject> m_CamInit;
    float mDefaultFov = kDefaultFieldOfView;
    engine::Handle<PawnMovement> mMovement;
    engine::Handle<engine::Transform> mTarget;
    engine::Handle<engine::Camera> mCamera;
};

}  // namespace torvex
