#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class InputField;
}

namespace torvex {

// The player's nickname: generated on first start, edited in the main screen's field, stored, and given
// to the room service as the local player's nickname, which every other client shows.
//
// A valid nickname is 1 to 15 characters of letters (of any script), digits, '[', ']' and '_', not
// beginning with a digit. Characters are counted and tested as UTF-16 units, so a character outside the
// basic multilingual plane is refused.
class PlayerNameManager final : public engine::Behaviour {
public:
    static constexpr int MinLength = 1;
    static constexpr int MaxLength = 15;
    static constexpr std::string_view kNickKey = "__nick__";
    static constexpr std::string_view kEditedKey = "__nick__ed";

    engine::Handle<engine::ui::InputField> nickNameInput;
    // The hint shown until the player edits the name.
    engine::Handle<engine::GameObject> TapToChangeNickText;

    // None when nothing is stored.
    static std::optional<std::string> GetSavedNickName(bool& userEdited);
    static std::string RandomName();
    // The character to insert, or 0 to refuse it; `text` is not looked at.
    static char32_t IsValid(const std::string& text, int charIndex, char32_t addedChar);
    static bool IsNameValid(const std::string& name);
    static void SetQuorelName(const std::string& nickName);

    void UpdateNickName(const std::string& nickName, bool editedByUser);
    void UpdateTip(bool edited);
    void OnEndEdit(const std::string& nick);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace torvex
