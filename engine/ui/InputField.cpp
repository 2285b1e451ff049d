#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace engine::ui {

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::SetText(std::string text) { Assign(std::move(text), true); }
void InputField::SetTextWithoutNotify(std::string text) { Assign(std::move(text), false); }

void InputField::Assign(std::string text, bool notify) {
    if (characterLimit > 0 && static_cast<int>(text.size()) > characterLimit) text.resize(characterLimit);
    const bool changed = text != text_;
    text_ = std::move(text);
    caret_ = static_cast<int>(text_.size());
    UpdateLabel();
    if (changed && notify) onValueChanged.Raise(text_);
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent.get()) label->text = text_;
    if (Graphic* hint = placeholder.get()) hint->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    focused_ = true;
    caret_ = static_cast<int>(text_.size());
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    onEndEdit.Raise(text_);
}

void InputField::OnSelect() { ActivateInputField(); }
void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::ProcessTyped(std::string_view typed) {
    if (!focused_ || !IsInteractable()) return;
    bool changed = false;
    for (char c : typed) {
        if (characterLimit > 0 && static_cast<int>(text_.size()) >= characterLimit) break;
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) continue;
        if (validator) c = validator(text_, caret_, c);
        if (c == '\0') continue;
        text_.insert(text_.begin() + caret_, c);
        ++caret_;
        changed = true;
    }
    if (!changed) return;
    UpdateLabel();
    onValueChanged.Raise(text_);
}

void InputField::ProcessKey(KeyCode key) {
    if (!focused_) return;
    const int length = static_cast<int>(text_.size());
    switch (key) {
        case KeyCode::Backspace:
            if (caret_ == 0) return;
            text_.erase(static_cast<std::size_t>(--caret_), 1);
            break;
        case KeyCode::Delete:
            if (caret_ >= length) return;
            text_.erase(static_cast<std::size_t>(caret_), 1);
            break;
        case KeyCode::LeftArrow: caret_ = std::max(0, caret_ - 1); return;
        case KeyCode::RightArrow: caret_ = std::min(length, caret_ + 1); return;
        case KeyCode::Home: caret_ = 0; return;
        case KeyCode::End: caret_ = length; return;
        case KeyCode::Return:
            // Ends editing through the event system, so the field is no longer the selected object.
            if (EventSystem::Current().currentSelectedGameObject() == &gameObject())
                EventSystem::Current().SetSelectedGameObject(nullptr);
            DeactivateInputField();
            return;
        default: return;
    }
    UpdateLabel();
    onValueChanged.Raise(text_);
}

}  // namespace engine::ui
