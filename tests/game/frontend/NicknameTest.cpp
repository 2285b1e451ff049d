// The nickname on the main screen: generated on first start, edited in its field through typed text,
// filtered per character, stored and given to the room service.
#include <gtest/gtest.h>

#include <string>

#include "engine/net/Network.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "game/frontend/PlayerNameManager.h"
#include "game/scenes/ShopSceneBuilder.h"
#include "tests/game/frontend/ShopScreen.h"

using namespace torvex;
using engine::PlayerPrefs;
using engine::ui::Input;
using engine::ui::KeyCode;

namespace {

// The members are public because the edits in the refusal test call them through a plain Nickname
// reference, which protected access would not allow from a derived test class.
class Nickname : public ::testing::Test {
public:
    Nickname() { test::PrepareMatchFlow(10); }

    // Looked up on each call, so it always means the field of the screen that is open now, even
    // after a restart within one test.
    engine::ui::InputField& Field() {
        return *engine::GameObject::Find(ShopSceneBuilder::kNickNameInput)->GetComponent<engine::ui::InputField>();
    }
    // Focuses the field by a press, as a finger would.
    void Focus(test::ShopScreen& screen) {
        ASSERT_TRUE(screen.Press(ShopSceneBuilder::kNickNameInput));
        ASSERT_TRUE(Field().isFocused());
    }
    // Press and release both arrive before the one frame that is stepped, so the key counts as a
    // single stroke.
    void Key(test::ShopScreen& screen, KeyCode key) {
        Input::KeyDown(key);
        Input::KeyUp(key);
        screen.Step();
    }
    void ClearField(test::ShopScreen& screen) {
        // A name has at most 15 units, so 20 strokes empty the field whatever it held; the surplus
        // ones meet an empty field.
        for (int i = 0; i < 20; ++i) Key(screen, KeyCode::Backspace);
    }
};

TEST_F(Nickname, FirstStartGeneratesAStoredValidPlayerNameAndShowsTheHint) {
    test::ShopScreen screen;
    // Starts at the opposite of the expected value, so the check below proves that the call wrote
    // it.
    bool edited = true;
    const auto saved = PlayerNameManager::GetSavedNickName(edited);
    ASSERT_TRUE(saved.has_value());
    EXPECT_FALSE(edited);
    ASSERT_TRUE(saved->starts_with("player"));
    const int number = std::stoi(saved->substr(6));
    EXPECT_GE(number, 0);
    EXPECT_LE(number, 9998);
    // Rebuilding the name from the number refuses leading zeros and anything after the digits:
    // "player007" would give "player7".
    EXPECT_EQ(*saved, "player" + std::to_string(number)) << "plain decimal";
    EXPECT_TRUE(PlayerNameManager::IsNameValid(*saved));
    EXPECT_EQ(Field().text(), *saved);
    EXPECT_TRUE(test::ShopScreen::Shown(ShopSceneBuilder::kNickNameHint));
    EXPECT_EQ(engine::net::Network::nickname(), *saved);
}

struct TypedName {
    // Becomes the end of the test's name, so it has to be unique and made of letters and digits
    // only.
    const char* what;
    const char* typed;
    const char* shown;    // the field after typing, before the edit ends
    const char* stored;   // the nickname once the edit has ended
};

class NicknameTyping : public Nickname, public ::testing::WithParamInterface<TypedName> {};

TEST_P(NicknameTyping, IsFilteredPerCharacterAndStoredWhenTheEditEnds) {
    const TypedName& c = GetParam();
    test::ShopScreen screen;
    Focus(screen);
    ClearField(screen);
    Input::TypeText(c.typed);
    screen.Step();
    // Checked before Return, so the filter has to act while the text is typed and not only when
    // the edit ends.
    EXPECT_EQ(Field().text(), c.shown);
    Key(screen, KeyCode::Return);
    EXPECT_FALSE(Field().isFocused());
    EXPECT_EQ(PlayerPrefs::GetString(PlayerNameManager::kNickKey), c.stored);
    EXPECT_EQ(Field().text(), c.stored);
    EXPECT_EQ(engine::net::Network::nickname(), c.stored);
    EXPECT_EQ(PlayerPrefs::GetInt(PlayerNameManager::kEditedKey), 1);
    EXPECT_FALSE(test::ShopScreen::Shown(ShopSceneBuilder::kNickNameHint));
}

// Characters are dropped one by one and the rest is kept: "<b>x</b>" loses its angle brackets and
// slash and leaves "bxb". A digit is dropped only where it would come first, so "7ace" becomes
// "ace" while "a7" stays, and the sixteenth letter no longer fits.
INSTANTIATE_TEST_SUITE_P(
    Names, NicknameTyping,
    ::testing::Values(TypedName{"LeadingDigit", "7ace", "ace", "ace"}, TypedName{"DigitAfterALetter", "a7", "a7", "a7"},
                      TypedName{"SixteenthCharacter", "abcdefghijklmnop", "abcdefghijklmno", "abcdefghijklmno"},
                      TypedName{"Space", "ab cd", "abcd", "abcd"},
                      TypedName{"TagAndUnderscore", "[TVX]_ace", "[TVX]_ace", "[TVX]_ace"},
                      TypedName{"Accented", "Jos\xC3\xA9\xC3\x91", "Jos\xC3\xA9\xC3\x91", "Jos\xC3\xA9\xC3\x91"},
                      TypedName{"Cyrillic", "\xD0\x96\xD0\xB5\xD0\xBD\xD1\x8F", "\xD0\x96\xD0\xB5\xD0\xBD\xD1\x8F",
                                "\xD0\x96\xD0\xB5\xD0\xBD\xD1\x8F"},
                      TypedName{"Chinese", "\xE7\x8E\x8B\xE5\xB0\x8F", "\xE7\x8E\x8B\xE5\xB0\x8F", "\xE7\x8E\x8B\xE5\xB0\x8F"},
                      TypedName{"Markup", "<b>x</b>", "bxb", "bxb"},
                      TypedName{"OutsideTheBasicPlane", "a\xF0\x9F\x98\x80z", "az", "az"},
                      TypedName{"Punctuation", "a.b-c!d", "abcd", "abcd"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Nickname, BackspaceAfterAMultiByteLetterRemovesTheWholeLetter) {
    test::ShopScreen screen;
    Focus(screen);
    ClearField(screen);
    // The last letter takes two bytes in UTF-8; removing only one would leave a broken character
    // behind the "Zo".
    Input::TypeText("Zo\xC3\xAB");
    screen.Step();
    Key(screen, KeyCode::Backspace);
    EXPECT_EQ(Field().text(), "Zo");
    Key(screen, KeyCode::Return);
    EXPECT_EQ(PlayerPrefs::GetString(PlayerNameManager::kNickKey), "Zo");
}

TEST_F(Nickname, ARefusedEditRevertsTheFieldAndHidesTheHintAllTheSame) {
    test::ShopScreen screen;
    const std::string before = Field().text();
    struct Edit {
        const char* what;
        // A plain function pointer, so the edits cannot capture anything and get the fixture and
        // the screen as arguments.
        void (*make)(Nickname&, test::ShopScreen&);
    };
    const Edit edits[] = {
        {"empty", [](Nickname& t, test::ShopScreen& s) { t.ClearField(s); }},
        // "a7" with its letter taken away leaves a digit first.
        {"digit first", [](Nickname& t, test::ShopScreen& s) {
             t.ClearField(s);
             Input::TypeText("a7");
             s.Step();
             // The filter would refuse a digit typed first, so the name gets there by deletion:
             // Home moves before the "a", and Delete leaves "7".
             t.Key(s, KeyCode::Home);
             t.Key(s, KeyCode::Delete);
         }},
    };
    for (const Edit& edit : edits) {
        Focus(screen);
        edit.make(*this, screen);
        Key(screen, KeyCode::Return);
        // Going back to the old name also gives the next edit the same starting point.
        EXPECT_EQ(Field().text(), before) << edit.what;
        EXPECT_EQ(PlayerPrefs::GetString(PlayerNameManager::kNickKey), before) << edit.what;
        EXPECT_EQ(engine::net::Network::nickname(), before) << edit.what;
        // The mark is set even though the name was refused, which is why the hint does not return.
        EXPECT_EQ(PlayerPrefs::GetInt(PlayerNameManager::kEditedKey), 1) << edit.what;
        EXPECT_FALSE(test::ShopScreen::Shown(ShopSceneBuilder::kNickNameHint)) << edit.what;
    }
}

TEST_F(Nickname, AnEditedNameIsKeptAcrossARestart) {
    {
        // Lives in its own block, so it is destroyed before the second screen starts, as in a real
        // restart.
        test::ShopScreen first;
        Focus(first);
        ClearField(first);
        Input::TypeText("[TVX]Mira");
        first.Step();
        Key(first, KeyCode::Return);
    }
    test::ShopScreen second;
    EXPECT_EQ(Field().text(), "[TVX]Mira");
    EXPECT_EQ(engine::net::Network::nickname(), "[TVX]Mira");
    EXPECT_FALSE(test::ShopScreen::Shown(ShopSceneBuilder::kNickNameHint));
}

TEST_F(Nickname, AStoredNameThatBreaksTheRuleIsReplacedBeforeTheServiceSeesIt) {
    // Each name breaks one part of the rule: a digit first, a space, markup characters, and
    // sixteen letters where fifteen are allowed.
    for (const char* stored : {"9lives", "two words", "<b>bold</b>", "ABCDEFGHIJKLMNOP"}) {
        {
            // Not opened, so the bad name can be stored without the main screen replacing it
            // first.
            test::ShopScreen first(false);
            first.clients->On(0, [&] {
                engine::PlayerPrefs::SetString(PlayerNameManager::kNickKey, stored);
                // Marks the bad name as the player's own, so the false expected below shows that
                // the replacement also cleared the mark.
                engine::PlayerPrefs::SetInt(PlayerNameManager::kEditedKey, 1);
                return engine::PlayerPrefs::Save();
            });
        }
        test::ShopScreen second;
        bool edited = true;
        const auto saved = PlayerNameManager::GetSavedNickName(edited);
        ASSERT_TRUE(saved.has_value());
        EXPECT_TRUE(saved->starts_with("player")) << stored;
        EXPECT_TRUE(PlayerNameManager::IsNameValid(*saved)) << stored;
        EXPECT_FALSE(edited) << "the generated name is not the player's own";
        EXPECT_EQ(engine::net::Network::nickname(), *saved) << stored;
        EXPECT_EQ(Field().text(), *saved);
    }
}

TEST(NicknameRule, ValidNamesAreOneToFifteenUnitsOfLettersDigitsBracketsAndUnderscoresNotStartingWithADigit) {
    // The limit is tested from both sides, with fifteen letters allowed and sixteen refused.
    // Length counts units and not bytes, and letters of other alphabets are valid. An empty name
    // is refused, and a digit is refused only in first place, as "a1" and "1abc" show.
    const struct {
        const char* name;
        bool valid;
    } cases[] = {
        {"a", true},
        {"abcdefghijklmno", true},
        {"abcdefghijklmnop", false},
        {"", false},
        {"1abc", false},
        {"a1", true},
        {"ab cd", false},
        {"[TAG]_x", true},
        {"Ren\xC3\xA9", true},
        {"\xD0\x96\xD0\xB5\xD0\xBD\xD1\x8F", true},
        {"<b>", false},
        {"a\xF0\x9F\x98\x80", false},   // a character outside the basic plane is two units, no letters
        {"ab\xFF", false},              // not UTF-8
    };
    for (const auto& c : cases) EXPECT_EQ(PlayerNameManager::IsNameValid(c.name), c.valid) << c.name;
}

}  // namespace
