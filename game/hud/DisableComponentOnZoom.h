#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace torvex {

// Switches one component off while the first-person camera is zoomed (the crosshair under the scope).
class DisableComponentOnZoom final : public engine::Behaviour {
public:
    engine::Handle<engine::Behaviour> _componentToDisable;

    void OnZoomToggled(bool isZoomed);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace torvex
