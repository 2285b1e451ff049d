/*
 * Works out a canvas scale from the screen size and the settings, and repeats the last answer
 * while its inputs are unchanged.
 */
#include "engine/ui/CanvasScaler.h"

#include <cstring>

#include "engine/math/Mathf.h"

namespace engine::ui {

float CanvasScaler::ComputeScaleFactor(const Vector2& screenSize) const {
    const std::array<float, 6> now{scaleFactor,           matchWidthOrHeight, referenceResolution.x,
                                   referenceResolution.y, screenSize.x,       screenSize.y};
    // Comparing bytes lets a NaN setting match itself, so it does not force a new computation at
    // each call.
    if (answer_ > 0.f && askedMode_ == uiScaleMode && std::memcmp(now.data(), asked_.data(), sizeof now) == 0)
        return answer_;
    asked_ = now;
    askedMode_ = uiScaleMode;
    answer_ = Compute(screenSize);
    return answer_;
}

float CanvasScaler::Compute(const Vector2& screenSize) const {
    float scale = scaleFactor;
    if (uiScaleMode == ScaleMode::ScaleWithScreenSize) {
        if (!(screenSize.x > 0.f && screenSize.y > 0.f && referenceResolution.x > 0.f && referenceResolution.y > 0.f))
            return 1.f;
        // For 1600x600 against 800x600 the logs are 1 and 0; a match of 0.5 blends them to 0.5, a
        // scale of about 1.41.
        const float logWidth = std::log2(screenSize.x / referenceResolution.x);
        const float logHeight = std::log2(screenSize.y / referenceResolution.y);
        scale = std::exp2(Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight));
    }
    return Mathf::IsFinite(scale) && scale > 0.f ? scale : 1.f;
}

}  // namespace engine::ui
