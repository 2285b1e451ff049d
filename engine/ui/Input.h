#pragma once
#include <string_view>

#include "engine/math/Vector2.h"
#include "engine/ui/KeyCode.h"

namespace engine::ui {

// How pointers, keys and typed text reach the current client's event system. The window layer (and
// tests) call these between frames; everything is queued and delivered in arrival order at the event
// system's step of the next frame (before Update), so key reads change only at that step.
//
// Pointer ids are the caller's: the mouse is pointer 0 (kMousePointerId), each touch its own id from 1
// on. Positions are screen pixels, origin at the bottom left, y up. Non-finite positions are dropped.
class Input {
public:
    static constexpr int kMousePointerId = 0;

    static void PointerDown(int pointerId, const Vector2& screenPosition);
    static void PointerMove(int pointerId, const Vector2& screenPosition);
    static void PointerUp(int pointerId, const Vector2& screenPosition);

    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    // Held, went down in this frame, went up in this frame.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // Text for the selected input field: typed characters, or a paste of the clipboard's text.
    static void TypeText(std::string_view text);
    static void PasteText(std::string_view text);
};

}  // namespace engine::ui
