/*
 * Turns a click on the object's toolkit button into a raise of the shared Click event, carrying
 * this component's _id.
 */
#include "game/hud/UIButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/hud/UIExtensions.h"

namespace torvex {

void UIButton::Awake() {
    if (auto* button = GetComponent<engine::ui::Button>()) UIExtensions::SetOnClickListener<&UIButton::OnClick>(*button, this);
}

void UIButton::OnClick() {
    if (Click->HasSubscribers()) Click->Raise(_id);
}

}  // namespace torvex
