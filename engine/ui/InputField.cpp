/*
 * Edits a UTF-8 string in place, with the caret kept as a count of code points. ByteOffset and
 * Utf16Index rescan the text from its start to turn that count into a byte position for edits or a
 * UTF-16 index for the validator. Selection and deselection switch focused_, without which
 * ProcessTyped and ProcessKey ignore input. Each edit updates the text and caret, then the label
 * and placeholder, and raises onValueChanged last, so listeners find them in agreement.
 */
#include "engine/ui/InputField.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <utility>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

struct Decoded {
    UChar32 c;       // negative for a byte that is not UTF-8
    int32_t next;    // offset after it
};

// U8_NEXT moves past at least one byte even on malformed input, which is what ends the loops here.
// The offset must be below text.size(); callers test that first.
Decoded DecodeAt(std::string_view text, int32_t offset) {
    UChar32 c = 0;
    int32_t i = offset;
    U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), i, static_cast<int32_t>(text.size()), c);
    return {c, i};
}

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7f && c < 0xa0); }

bool IsScalarValue(char32_t c) { return c <= 0x10ffff && !(c >= 0xd800 && c <= 0xdfff); }

void AppendUtf8(std::string& out, char32_t c) {
    char bytes[U8_MAX_LENGTH];
    int32_t length = 0;
    U8_APPEND_UNSAFE(bytes, length, static_cast<UChar32>(c));
    out.append(bytes, static_cast<std::size_t>(length));
}

}  // namespace

bool InputField::IsLetter(char32_t c) { return IsScalarValue(c) && u_isalpha(static_cast<UChar32>(c)) != 0; }

std::optional<std::u16string> InputField::Utf16Units(std::string_view utf8) {
    std::u16string units;
    // Enough for any input: one to three bytes give one unit, and four bytes give two.
    units.reserve(utf8.size());
    for (int32_t i = 0; i < static_cast<int32_t>(utf8.size());) {
        const Decoded d = DecodeAt(utf8, i);
        if (d.c < 0) return std::nullopt;
        i = d.next;
        if (U16_LENGTH(d.c) == 1) {
            units += static_cast<char16_t>(d.c);
        } else {
            units += static_cast<char16_t>(U16_LEAD(d.c));
            units += static_cast<char16_t>(U16_TRAIL(d.c));
        }
    }
    return units;
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    // Focus ends before the base class is disabled, so a field turned off while being edited still
    // raises onEndEdit.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::SetText(std::string text) { Assign(std::move(text), true); }
void InputField::SetTextWithoutNotify(std::string text) { Assign(std::move(text), false); }

int InputField::Length() const {
    int count = 0;
    for (int32_t i = 0; i < static_cast<int32_t>(text_.size()); i = DecodeAt(text_, i).next) ++count;
    return count;
}

std::size_t InputField::ByteOffset(int characterIndex) const {
    int32_t i = 0;
    for (int n = 0; n < characterIndex && i < static_cast<int32_t>(text_.size()); ++n) i = DecodeAt(text_, i).next;
    return static_cast<std::size_t>(i);
}

// For the letter a followed by a four-byte emoji, index 2 gives 1 + 2 = 3 units, whereas
// ByteOffset gives 1 + 4 = 5 bytes.
int InputField::Utf16Index(int characterIndex) const {
    int units = 0;
    int32_t i = 0;
    for (int n = 0; n < characterIndex && i < static_cast<int32_t>(text_.size()); ++n) {
        const Decoded d = DecodeAt(text_, i);
        units += d.c < 0 ? 1 : U16_LENGTH(d.c);
        i = d.next;
    }
    return units;
}

void InputField::Assign(std::string text, bool notify) {
    std::swap(text_, text);   // the cut below counts characters of the new text
    // ByteOffset stops at the end of the text, so this can only shorten it. With a limit of 3,
    // "añbc" keeps 1 + 2 + 1 = 4 bytes.
    if (characterLimit > 0) text_.resize(ByteOffset(characterLimit));
    // After the swap, text holds the old value, so a new one that equals it once cut raises no
    // event.
    const bool changed = text != text_;
    caret_ = Length();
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
    caret_ = Length();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that calls this again returns at once and does not
    // raise onEndEdit twice.
    focused_ = false;
    onEndEdit.Raise(text_);
}

void InputField::OnSelect() { ActivateInputField(); }
void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::ProcessTyped(std::string_view typed) {
    if (!focused_ || !IsInteractable()) return;
    bool changed = false;
    int length = Length();
    for (int32_t i = 0; i < static_cast<int32_t>(typed.size());) {
        const Decoded d = DecodeAt(typed, i);
        i = d.next;
        if (characterLimit > 0 && length >= characterLimit) break;
        if (d.c < 0) continue;
        char32_t c = static_cast<char32_t>(d.c);
        if (IsControl(c)) continue;
        // text_ and caret_ already include the characters accepted earlier in this call, so each
        // one is judged in its final context.
        if (validator) c = validator(text_, Utf16Index(caret_), c);
        // The validator may return a different character, so it is tested again: AppendUtf8
        // encodes without checks, and a surrogate would leave malformed bytes in the text.
        if (c == 0 || !IsScalarValue(c) || IsControl(c)) continue;
        std::string bytes;
        AppendUtf8(bytes, c);
        text_.insert(ByteOffset(caret_), bytes);
        ++caret_;
        ++length;
        changed = true;
    }
    if (!changed) return;
    UpdateLabel();
    onValueChanged.Raise(text_);
}

void InputField::ProcessKey(KeyCode key) {
    if (!focused_) return;
    const int length = Length();
    switch (key) {
        case KeyCode::Backspace: {
            if (caret_ == 0) return;
            const std::size_t from = ByteOffset(caret_ - 1);
            text_.erase(from, ByteOffset(caret_) - from);
            --caret_;
            break;
        }
        case KeyCode::Delete: {
            if (caret_ >= length) return;
            const std::size_t from = ByteOffset(caret_);
            text_.erase(from, ByteOffset(caret_ + 1) - from);
            break;
        }
        case KeyCode::LeftArrow: caret_ = std::max(0, caret_ - 1); return;
        case KeyCode::RightArrow: caret_ = std::min(length, caret_ + 1); return;
        case KeyCode::Home: caret_ = 0; return;
        case KeyCode::End: caret_ = length; return;
        case KeyCode::Return:
            // Ends editing through the event system, so the field is no longer the selected object.
            if (EventSystem::Current().currentSelectedGameObject() == &gameObject())
                EventSystem::Current().SetSelectedGameObject(nullptr);
            // Returns at once if the deselection above already ended focus through OnDeselect;
            // otherwise focus ends here.
            DeactivateInputField();
            return;
        default: return;
    }
    UpdateLabel();
    onValueChanged.Raise(text_);
}

}  // namespace engine::ui
