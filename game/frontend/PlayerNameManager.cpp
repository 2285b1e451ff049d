/*
 * Carries a nickname from the input field or the generator through one rule into PlayerPrefs and
 * on to the network layer. UpdateNickName is the way in for both sources, and it stores no name
 * that IsNameValid refuses. After an edit the field is refilled from the store, so a refused name
 * gives way to the last stored one.
 */
#include "game/frontend/PlayerNameManager.h"

#include "engine/core/Random.h"
#include "engine/net/Network.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/InputField.h"

namespace torvex {

using engine::PlayerPrefs;

std::optional<std::string> PlayerNameManager::GetSavedNickName(bool& userEdited) {
    userEdited = PlayerPrefs::GetInt(kEditedKey, 0) == 1;
    if (!PlayerPrefs::HasKey(kNickKey)) return std::nullopt;
    return PlayerPrefs::GetString(kNickKey);
}

// The result always passes IsNameValid: six letters and at most four digits make ten characters,
// and the first is a letter.
std::string PlayerNameManager::RandomName() { return "player" + std::to_string(engine::Random::Range(0, 9999)); }

char32_t PlayerNameManager::IsValid(const std::string& /*text*/, int charIndex, char32_t addedChar) {
    // Index 14 is the last one accepted, which makes fifteen characters.
    if (charIndex > MaxLength - 1) return 0;
    // The rule tests UTF-16 units; a character beyond them would be two, neither a letter.
    if (addedChar > 0xffff) return 0;
    if (engine::ui::InputField::IsLetter(addedChar)) return addedChar;
    if (addedChar == U'[' || addedChar == U']' || addedChar == U'_') return addedChar;
    // A digit is refused only at index 0, so "7up" fails and "up7" passes.
    if (addedChar >= U'0' && addedChar <= U'9') return charIndex == 0 ? 0 : addedChar;
    return 0;
}

bool PlayerNameManager::IsNameValid(const std::string& name) {
    const auto units = engine::ui::InputField::Utf16Units(name);
    if (!units || units->size() < static_cast<std::size_t>(MinLength) || units->size() > static_cast<std::size_t>(MaxLength))
        return false;
    // Each unit is tested with its own index, so a whole name obeys the same rule as characters
    // typed one by one.
    for (std::size_t i = 0; i < units->size(); ++i)
        if (IsValid(name, static_cast<int>(i), (*units)[i]) == 0) return false;   // a half of a pair is no letter
    return true;
}

void PlayerNameManager::SetQuorelName(const std::string& nickName) { engine::net::Network::SetNickname(nickName); }

void PlayerNameManager::Awake() {
    bool edited = false;
    const auto saved = GetSavedNickName(edited);
    // A stored name that breaks the rule (an older build, a damaged store) never reaches the service.
    if (!saved || !IsNameValid(*saved)) UpdateNickName(RandomName(), false);
    // Read again because UpdateNickName may just have replaced the name and cleared the edited
    // flag; the field, the tip and the network must all get the new state.
    const std::string nick = GetSavedNickName(edited).value_or(std::string());
    if (engine::ui::InputField* field = nickNameInput.get()) field->SetTextWithoutNotify(nick);
    UpdateTip(edited);
    SetQuorelName(nick);
}

void PlayerNameManager::OnEnable() {
    if (engine::ui::InputField* field = nickNameInput.get()) field->onEndEdit.Add<&PlayerNameManager::OnEndEdit>(this);
}

void PlayerNameManager::OnDisable() {
    if (engine::ui::InputField* field = nickNameInput.get()) field->onEndEdit.Remove<&PlayerNameManager::OnEndEdit>(this);
}

void PlayerNameManager::UpdateNickName(const std::string& nickName, bool editedByUser) {
    PlayerPrefs::SetInt(kEditedKey, editedByUser ? 1 : 0);
    UpdateTip(editedByUser);
    if (!IsNameValid(nickName)) return;
    PlayerPrefs::SetString(kNickKey, nickName);
    PlayerPrefs::Save();
    SetQuorelName(nickName);
}

void PlayerNameManager::UpdateTip(bool edited) {
    if (engine::GameObject* tip = TapToChangeNickText.get()) tip->SetActive(!edited);
}

void PlayerNameManager::OnEndEdit(const std::string& nick) {
    UpdateNickName(nick, true);
    bool edited = false;
    if (engine::ui::InputField* field = nickNameInput.get())
        field->SetTextWithoutNotify(GetSavedNickName(edited).value_or(std::string()));
}

}  // namespace torvex
