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
    void Focus() {
        Input::PointerDown(0, {400, 300});
        Input::PointerUp(0, {400, 300});
        clients.Step();
    }

    InputField* field = nullptr;
    std::vector<std::string> changes, ends;
};

// Letters and digits only, and no digit first.
char NameCharacter(const std::string& text, int position, char c) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool digit = c >= '0' && c <= '9';
    if (letter || (digit && !(position == 0 && text.empty()))) return c;
    return '\0';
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
    field->validator = [&](const std::string& text, int position, char c) {
        seen.emplace_back(text, position);
        return c;
    };
    field->SetTextWithoutNotify("ab");
    Focus();
    Input::KeyDown(KeyCode::LeftArrow);
    Input::TypeText("XY");
    clients.Step();
    EXPECT_EQ(field->text(), "aXYb");
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"ab", 1}, {"aXb", 2}}));
}

TEST_F(InputFieldEditing, CharacterLimitStopsInputAndEditsEndOnReturnOrAPressElsewhere) {
    field->characterLimit = 4;
    Focus();
    Input::TypeText("abcdef");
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
    EXPECT_EQ(ends, (std::vector<std::string>{"abc", "abc"}));
    EXPECT_EQ(EventSystem::Current().currentSelectedGameObject(), nullptr);
}

}  // namespace
