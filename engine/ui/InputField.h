#pragma once
#include <functional>
#include <optional>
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
// pasted text (ui::Input, UTF-8) then goes to it one character (code point) at a time. Each character
// passes the validator, if set, with the text so far and the insertion index counted in UTF-16 units
// (the unit most text rules count in); the character 0 refuses it, any other is inserted in its place.
// Control characters and bytes that are not UTF-8 are dropped, and characterLimit (0: none, counted in
// characters) stops further input. Caret, Backspace and Delete move and remove whole characters.
// onValueChanged is raised after every change of the text, onEndEdit when focus ends (Return, or a
// press elsewhere).
class InputField final : public Selectable, public ISelectHandler, public IDeselectHandler {
public:
    using Validator = std::function<char32_t(const std::string& text, int position, char32_t c)>;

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
    // In characters from the start.
    int caretPosition() const { return caret_; }

    void ActivateInputField();
    void DeactivateInputField();
    // The user's input while focused; both go through the validator.
    void ProcessTyped(std::string_view typed);
    void ProcessPaste(std::string_view pasted) { ProcessTyped(pasted); }
    void ProcessKey(KeyCode key);

    void OnSelect() override;
    void OnDeselect() override;

    // A letter of any script (Unicode general category L), for validators.
    static bool IsLetter(char32_t c);
    // The UTF-16 units of UTF-8 text, the units validators count in; none when it is not UTF-8.
    static std::optional<std::u16string> Utf16Units(std::string_view utf8);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Assign(std::string text, bool notify);
    void UpdateLabel();
    int Length() const;
    // Byte offset of a character index; a stray byte that is not UTF-8 counts as one character.
    std::size_t ByteOffset(int characterIndex) const;
    int Utf16Index(int characterIndex) const;

    std::string text_;
    int caret_ = 0;
    bool focused_ = false;
};

}  // namespace engine::ui
