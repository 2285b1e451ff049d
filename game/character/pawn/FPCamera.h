#pragma once
#include "engine/core/Behaviour.h"

namespace torvex {

// The first-person camera on the main camera's object. So far only its field of view: the scope's zoom
// and the way back to the normal view.
class FPCamera final : public engine::Behaviour {
public:
    static constexpr float kDefaultFieldOfView = 60.f;

    // The one on the main camera, or nullptr (no main camera, or one without a first-person camera).
    static FPCamera* Main();

    // The normal view; also leaves a scope's zoom.
    void ResetFieldOfView();
    // The scope's field of view when zoomed, the normal one otherwise.
    void SetFieldOfView(bool zoomed, float zoomFieldOfView);
};

}  // namespace torvex
