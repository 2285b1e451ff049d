#pragma once

namespace engine {

enum class CursorLockMode { None, Locked, Confined };

// The pointer cursor of the current client's window. Headless it only keeps the state; the window
// layer applies it.
class Cursor {
public:
    static bool visible();
    static void SetVisible(bool visible);
    static CursorLockMode lockState();
    static void SetLockState(CursorLockMode mode);
};

}  // namespace engine
