#pragma once
#include <string_view>

#include "game/foundation/TouchInput.h"

namespace torvex {

// The one read path of gameplay input; it forwards to the touch registry unchanged.
class UniversalInput {
public:
    UniversalInput() = delete;

    static float GetAxis(std::string_view axis) { return TouchInput::GetAxis(axis); }
    static bool GetButton(std::string_view button) { return TouchInput::GetButton(button); }
    static bool GetButtonDown(std::string_view button) { return TouchInput::GetButtonDown(button); }
};

}  // namespace torvex
