#pragma once
#include "engine/core/Behaviour.h"

namespace torvex {

// The scope picture over the screen, shown exactly while the first-person camera is zoomed.
class SniperOverlayUI final : public engine::Behaviour {
public:
    void OnCameraZoomToggled(bool isZoomed);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace torvex
