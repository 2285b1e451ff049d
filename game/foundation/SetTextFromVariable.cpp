/*
 * Finds the text component on waking, then writes the variable's value into it, once on enabling
 * and again on each change until disabled.
 */
#include "game/foundation/SetTextFromVariable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace torvex {

void SetTextFromVariable::Awake() { mText = GetComponent<engine::ui::Text>(); }

void SetTextFromVariable::OnEnable() {
    if (!_variable) return;
    Apply(_variable->Value());
    _variable->Changed.Add<&SetTextFromVariable::Apply>(this);
}

void SetTextFromVariable::OnDisable() {
    if (_variable) _variable->Changed.Remove<&SetTextFromVariable::Apply>(this);
}

void SetTextFromVariable::Apply(const std::optional<std::string>& value) {
    // An absent value overwrites the old text instead of leaving it on display.
    if (engine::ui::Text* text = mText.get()) text->text = value.value_or(std::string());
}

}  // namespace torvex
