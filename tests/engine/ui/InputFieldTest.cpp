/*
 * Drives an InputField through typed text, pastes, key presses and pointer presses, and checks
 * what ends up in it. Input calls are made first, and a following clients.Step() lets the field
 * act on them, so expectations on typed input come after a step. Most tests share a fixture that
 * holds one field and records its change and end-of-edit notifications in order. The last test
 * needs no field and checks the letter classification directly.
 */
#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

class InputFieldEditing : public torvex::test::UiFixture {
protected:
    InputFieldEditing() {
        auto& box = Panel("name", {400, 300}, {300, 40});
        field = &box.gameObject().AddComponent<InputField>();
        auto& label = Rect("label", {150, 20}, {280, 30}, &box.transform()).gameObject().AddComponent<Text>();
        field->textComponent = &label;
        field->onValueChanged.Add(this, [this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.Add(this, [this](const std::string& t) { ends.push_back(t); });
    }
    // The field ends its edit when the engine goes; these vectors are gone by then.
    ~InputFieldEditing() override {
        field->onValueChanged.Clear();
        field->onEndEdit.Clear();
    }
    // Presses and releases at the centre of the box, then steps, so the field already has focus
    // when a test sends its text.
    void Focus() {
        Input::PointerDown(0, {400, 300});
        Input::PointerUp(0, {400, 300});
        clients.Step();
    }

    InputField* field = nullptr;
    std::vector<std::string> changes, ends;
};

// Letters and digits only, and no digit first.
char32_t NameCharacter(const std::string& text, int position, char32_t c) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool digit = c >= '0' && c <= '9';
    // The index alone doesn't refuse a digit: the text must be empty too. In "7ab c" the 7 meets
    // an empty text at 0 and gets 0, which drops it; the 1 pasted after "abc" arrives at 3 and
    // passes.
    if (letter || (digit && !(position == 0 && text.empty()))) return c;
    return 0;
}

TEST_F(InputFieldEditing, ValidatorRefusesAndAcceptsTypedAndPastedCharacters) {
    field->validator = NameCharacter;
    Focus();
    ASSERT_TRUE(field->isFocused());
    Input::TypeText("7ab c");   // the leading digit and the space are refused
    clients.Step();
    EXPECT_EQ(field->text(), "abc");
    Input::PasteText("-12x!");
    clients.Step();
    EXPECT_EQ(field->text(), "abc12x");
    EXPECT_EQ(changes, (std::vector<std::string>{"abc", "abc12x"}));   // once per accepted input
    EXPECT_EQ(field->textComponent->text, "abc12x");
}

TEST_F(InputFieldEditing, ValidatorSeesTheTextSoFarAndTheInsertionIndex) {
    std::vector<std::pair<std::string, int>> seen;
    field->validator = [&](const std::string& text, int position, char32_t c) {
        seen.emplace_back(text, position);
        return c;
    };
    field->SetTextWithoutNotify("ab");
    Focus();
    // Focusing left the caret after "ab", so one step left puts it at 1. The key and the text
    // share a step and must be handled in the order sent.
    Input::KeyDown(KeyCode::LeftArrow);
    Input::TypeText("XY");
    clients.Step();
    EXPECT_EQ(field->text(), "aXYb");
    // Y is offered at 2 with "aXb" because X is already inserted by then.
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"ab", 1}, {"aXb", 2}}));
}

TEST_F(InputFieldEditing, CharacterLimitStopsInputAndEditsEndOnReturnOrAPressElsewhere) {
    field->characterLimit = 4;
    Focus();
    Input::TypeText("abcdef");
    // The limit keeps "abcd" of the six letters, so this leaves "abc".
    Input::KeyDown(KeyCode::Backspace);
    clients.Step();
    EXPECT_EQ(field->text(), "abc");
    Input::KeyDown(KeyCode::Return);
    clients.Step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"abc"}));
    Input::TypeText("z");   // not focused: ignored
    clients.Step();
    EXPECT_EQ(field->text(), "abc");

    Focus();
    Input::PointerDown(1, {50, 50});   // a press outside every control
    clients.Step();
    EXPECT_FALSE(field->isFocused());
    // The second edit changed nothing, yet its end is still reported.
    EXPECT_EQ(ends, (std::vector<std::string>{"abc", "abc"}));
    EXPECT_EQ(EventSystem::Current().currentSelectedGameObject(), nullptr);
}

TEST_F(InputFieldEditing, TheValidatorSeesWholeCharactersAtUtf16Indices) {
    std::vector<std::pair<char32_t, int>> seen;
    field->validator = [&](const std::string&, int position, char32_t c) {
        seen.emplace_back(c, position);
        return c;
    };
    Focus();
    Input::TypeText("\xC3\xA9\xF0\x9F\x98\x80\xD0\x96z");   // e acute, an emoji (two UTF-16 units), Zhe, z
    clients.Step();
    EXPECT_EQ(seen, (std::vector<std::pair<char32_t, int>>{{U'\u00e9', 0}, {U'\U0001F600', 1}, {U'\u0416', 3}, {U'z', 4}}));
    EXPECT_EQ(field->text(), "\xC3\xA9\xF0\x9F\x98\x80\xD0\x96z");
    // The caret counts characters, so it is 4 here, while the validator's indices count the emoji
    // as two and would reach 5.
    EXPECT_EQ(field->caretPosition(), 4);
}

TEST_F(InputFieldEditing, CaretBackspaceDeleteAndTheLimitCountCharactersNotBytes) {
    field->characterLimit = 3;
    Focus();
    Input::TypeText("\xC3\xA9\xD0\x96\xE4\xB8\xADxyz");   // e acute, Zhe, a CJK letter: three characters, six bytes
    clients.Step();
    EXPECT_EQ(field->text(), "\xC3\xA9\xD0\x96\xE4\xB8\xAD");
    // Moves the caret from 3 to 2, between Zhe and the last letter, so Backspace and Delete each
    // have a multi-byte neighbour.
    Input::KeyDown(KeyCode::LeftArrow);
    Input::KeyDown(KeyCode::Backspace);   // removes the whole two-byte Zhe before the caret
    clients.Step();
    EXPECT_EQ(field->text(), "\xC3\xA9\xE4\xB8\xAD");
    EXPECT_EQ(field->caretPosition(), 1);
    Input::KeyDown(KeyCode::Delete);      // the whole three-byte letter after it
    clients.Step();
    EXPECT_EQ(field->text(), "\xC3\xA9");
    // The limit of three also holds for text set from code.
    field->SetText("\xD0\x96\xD0\x96\xD0\x96\xD0\x96");
    EXPECT_EQ(field->text(), "\xD0\x96\xD0\x96\xD0\x96") << "cut at a character boundary";
}

TEST_F(InputFieldEditing, BytesThatAreNotUtf8AndControlCharactersAreDropped) {
    int calls = 0;
    field->validator = [&](const std::string&, int, char32_t c) {
        ++calls;
        return c;
    };
    Focus();
    Input::TypeText("a\xC3\x28\xFF\x80\xED\xA0\x80\tb\x7F");   // bad sequences, a surrogate, tab, DEL
    clients.Step();
    EXPECT_EQ(field->text(), "a(b");
    // Only a, ( and b reach the validator. The 0x28 after 0xC3 is no continuation byte, so 0xC3 is
    // dropped and the parenthesis survives.
    EXPECT_EQ(calls, 3);
}

TEST_F(InputFieldEditing, AValidatorMayReplaceACharacterButNotWithAnInvalidOne) {
    // The return type is spelled out because 0xD800 is an int and deduction would conflict with
    // the char32_t returns.
    field->validator = [](const std::string&, int, char32_t c) -> char32_t {
        if (c == U'a') return U'\u00c5';
        if (c == U'b') return 0xD800;   // a lone surrogate cannot be written as UTF-8
        return c;
    };
    Focus();
    Input::TypeText("abc");
    clients.Step();
    // The literal is split because the hex escape would otherwise take the c as another digit.
    EXPECT_EQ(field->text(), "\xC3\x85" "c");
}

TEST(InputFieldLetters, LettersOfEveryScriptAreLettersAndNothingElseIs) {
    for (char32_t c : {U'a', U'Z', U'\u00e9', U'\u0416', U'\u4e2d', U'\u05d0', U'\u03a9'}) EXPECT_TRUE(InputField::IsLetter(c)) << int(c);
    // Includes a non-Latin digit, a surrogate and the first value past the Unicode range; the last
    // two need casts, as no character literal can name them.
    for (char32_t c : {U'1', U' ', U'_', U'[', U'<', U'\u0663', U'\U0001F600', char32_t(0xD800), char32_t(0x110000)})
        EXPECT_FALSE(InputField::IsLetter(c)) << int(c);
}

}  // namespace
