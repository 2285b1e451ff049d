/*
 * Copies each text announced by the shooting's weapon-state event into this object's label,
 * subscribing in Awake and removing the same handler in OnDestroy; a missing label is skipped.
 */
#include "game/hud/WeaponStateUI.h"

#include "engine/ui/Text.h"
#include "game/character/pawn/PawnShooting.h"

namespace torvex {

void WeaponStateUI::Awake() {
    TextComponent::Awake();
    PawnShooting::WeaponStateChanged->Add<&WeaponStateUI::OnLocalWeaponStateChanged>(this);
}

void WeaponStateUI::OnDestroy() {
    PawnShooting::WeaponStateChanged->Remove<&WeaponStateUI::OnLocalWeaponStateChanged>(this);
}

void WeaponStateUI::OnLocalWeaponStateChanged(const std::string& text) {
    if (engine::ui::Text* label = Text()) label->text = text;
}

}  // namespace torvex
