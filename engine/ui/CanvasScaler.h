#pragma once
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

namespace engine::ui {

// Beside a root Canvas: how its scale factor follows the screen.
class CanvasScaler final : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.f;                      // ConstantPixelSize
    Vector2 referenceResolution{800.f, 600.f};    // ScaleWithScreenSize
    // 0 follows the width, 1 the height; between them the blend is taken in log space, so a screen twice
    // as wide and half as high as the reference at 0.5 keeps scale 1.
    float matchWidthOrHeight = 0.f;

    // Always finite and above zero; a degenerate screen or reference gives 1.
    float ComputeScaleFactor(const Vector2& screenSize) const;

private:
    float Compute(const Vector2& screenSize) const;

    // The last answer and, bit for bit, what it was worked out from: every pass of the toolkit asks,
    // and the screen and the settings seldom change.
    mutable std::array<float, 6> asked_{};
    mutable ScaleMode askedMode_ = ScaleMode::ConstantPixelSize;
    mutable float answer_ = 0.f;   // 0: nothing asked yet (an answer is always above zero)
};

}  // namespace engine::ui
