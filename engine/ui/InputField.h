#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/KeyCode.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Graphic;
class Text;

// A single-line text entry. Pressing it selects it in the event system, which focuses it; typed and
// pasted text (ui::Input) then goes to it one byte at a time. Each character passes the validator, if
// set, with the text so far and the insertion index; '\0' refuses it. Control characters are dropped and
// characterLimit (0: none) stops further input. onValueChanged is raised after every change of the text,
// onEndEdit when focus ends (Return, or a press elsewhere).
class InputField final : public Selectable, public ISelectHandler, public IDeselectHandler {
public:
    using Validator = std::function<char(const std::string& text, int position, char c)>;

    int characterLimit = 0;
    Validator validator;
    Handle<Text> textComponent;   // shows the text
    Handle<Graphic> placeholder;  // shown while the text is empty
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Cut to characterLimit; not validated (the validator is for the user's input).
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    bool isFocused() const { return focused_; }
    int caretPosition() const { return caret_; }

    void ActivateInputField();
    void DeactivateInputField();
    // The user's input while focused; both go through the validator.
    void ProcessTyped(std::string_view typed);
    void ProcessPaste(std::string_view pasted) { ProcessTyped(pasted); }
    void ProcessKey(KeyCode key);

    void OnSelect() override;
    void OnDeselect() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Assign(std::string text, bool notify);
    void UpdateLabel();

    std::string text_;
    int caret_ = 0;
    bool focused_ = false;
};

}  // namespace engine::ui
