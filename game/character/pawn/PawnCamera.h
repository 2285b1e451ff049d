#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/character/pawn/PawnComponent.h"

namespace torvex {

// The body's link to the first-person camera. For the local player's own pawn it hides the body from
// its owner (the camera sits inside it) and gives the main camera's FPCamera the body's eye point,
// the child "CameraParent".
class PawnCamera final : public PawnComponent {
public:
    static constexpr const char* kCameraParentName = "CameraParent";

    void OnAttached() override;
    void OnDetached() override;

    // Shows the body's renderers again (at detach, and at the pawn's death on every client). The camera
    // keeps its target: the next local pawn replaces it.
    void Detach();

protected:
    void Awake() override;

private:
    engine::Handle<engine::Camera> mCamera;
    std::vector<engine::Handle<engine::Renderer>> mRenderers;
    // Particle systems draw themselves rather than through a renderer; the body's own ones (the spawn
    // protection's) would otherwise fill its owner's view.
    std::vector<engine::Handle<engine::ParticleSystem>> mParticles;
};

}  // namespace torvex
