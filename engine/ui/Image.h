#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

// A sprite, or with no sprite a plain rectangle, in its colour. A Filled image shows the fillAmount part
// of itself, cut along fillMethod starting from fillOrigin.
class Image final : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::string sprite;   // a picture by name, assets/Sprites/<name>.png, tinted by the colour; empty: a plain rectangle
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; NaN reads as 0.
    void SetFillAmount(float amount);

private:
    float fillAmount_ = 1.f;
};

}  // namespace engine::ui
