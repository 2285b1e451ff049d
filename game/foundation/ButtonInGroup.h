#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"

namespace engine::ui {
class Button;
}

namespace torvex {

// A member of a ButtonGroup, beside a toolkit button. Selection shows in the colour of the button's text
// only: the button's highlighted colour when selected, its normal colour otherwise. The colours are
// recorded at every enable.
class ButtonInGroup final : public engine::Behaviour {
public:
    void Select();
    void Deselect();
    // The button on its own object, looked up on first use.
    engine::ui::Button* Button();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClick();
    void ColorText(const engine::Color& color);

    engine::Handle<engine::ui::Button> mButton;
    engine::Handle<engine::ui::Button> mSubscribed;
    engine::Color mNormalColor;
    engine::Color mHighlightedColor;
};

}  // namespace torvex
