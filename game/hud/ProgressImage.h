#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Image;
}

namespace torvex {

// A fill that grows from empty to full over a countdown, then hides. Enabled exactly while counting.
class ProgressImage final : public engine::Behaviour {
public:
    // A duration of 0 or less (or not a number) ends the countdown at once.
    void StartCountdown(float duration);
    void StopCountdown();

protected:
    void Start() override;
    void Update() override;

private:
    engine::ui::Image* Image();

    engine::Handle<engine::ui::Image> mImage;
    float mStartTime = 0.f;
    float mDuration = 0.f;
};

}  // namespace torvex
