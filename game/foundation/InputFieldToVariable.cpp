/*
 * Copies the input field's text into the variable when onValueChanged fires. Nothing is written on
 * enabling, so text already in the field stays out of the variable until that event.
 */
#include "game/foundation/InputFieldToVariable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"

namespace torvex {

void InputFieldToVariable::OnEnable() {
    mField = GetComponent<engine::ui::InputField>();
    if (auto* field = mField.get()) field->onValueChanged.Add<&InputFieldToVariable::OnValueChanged>(this);
}

void InputFieldToVariable::OnDisable() {
    if (auto* field = mField.get()) field->onValueChanged.Remove<&InputFieldToVariable::OnValueChanged>(this);
}

void InputFieldToVariable::OnValueChanged(const std::string& text) {
    if (_variable) _variable->SetValue(text);
}

}  // namespace torvex
