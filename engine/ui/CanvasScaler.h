#pragma once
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
};

}  // namespace engine::ui
