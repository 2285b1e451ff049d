/*
 * Routes a click on the object's button to the parent group, which calls back into Select and
 * Deselect to recolour the text.
 */
#include "game/foundation/ButtonInGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/foundation/ButtonGroup.h"

namespace torvex {

engine::ui::Button* ButtonInGroup::Button() {
    if (!mButton) mButton = GetComponent<engine::ui::Button>();
    return mButton.get();
}

void ButtonInGroup::OnEnable() {
    engine::ui::Button* button = Button();
    if (!button) return;
    mNormalColor = button->colors.normalColor;
    mHighlightedColor = button->colors.highlightedColor;
    button->onClick.Add<&ButtonInGroup::OnClick>(this);
    // Remembers the button that received the listener, so OnDisable removes it from that same one.
    mSubscribed = button;
}

void ButtonInGroup::OnDisable() {
    if (auto* button = mSubscribed.get()) button->onClick.Remove<&ButtonInGroup::OnClick>(this);
    mSubscribed = nullptr;
}

void ButtonInGroup::OnClick() {
    // Goes through the group so that the other members are deselected; without a group the click
    // changes nothing.
    if (auto* group = GetComponentInParent<ButtonGroup>()) group->Select(*this);
}

void ButtonInGroup::ColorText(const engine::Color& color) {
    if (auto* text = GetComponentInChildren<engine::ui::Text>()) text->color = color;
}

void ButtonInGroup::Select() { ColorText(mHighlightedColor); }

void ButtonInGroup::Deselect() { ColorText(mNormalColor); }

}  // namespace torvex
