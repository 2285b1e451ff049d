#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class ScrollRect;
}

namespace torvex {

// On a card of a scroll view's content: moves the content so that this card comes to the content's
// origin, a step a frame.
class CenterInScrollRect final : public engine::Behaviour {
public:
    // Moves the content the fraction frame time x lerpSpeed of the way (so it slows as it closes in);
    // true once the card is closer than 10 units. False without a scroll view or content.
    bool LerpToCenter(float lerpSpeed);

protected:
    void Awake() override;

private:
    static constexpr float kSnappedSqrDistance = 100.f;

    engine::Handle<engine::ui::ScrollRect> mParentScrollRect;
};

}  // namespace torvex
