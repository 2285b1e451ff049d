#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Cursor.h"

namespace torvex {

// Hides the pointer cursor once and keeps it locked to the window every frame (the platform may
// release the lock when the window loses focus).
class CursorLockHide final : public engine::Behaviour {
protected:
    void Start() override { engine::Cursor::SetVisible(false); }
    void Update() override { engine::Cursor::SetLockState(engine::CursorLockMode::Locked); }
};

}  // namespace torvex
