/*
 * Chooses between the suicide and death objects by comparing the last killer's id with the local
 * player's, then fills in the name.
 */
#include "game/hud/KilledByLabel.h"

#include "engine/net/Network.h"
#include "engine/ui/Text.h"
#include "game/character/pawn/PawnHealth.h"

namespace torvex {

using engine::net::Network;

void KilledByLabel::OnEnable() {
    // Both are hidden first because the call below activates one and never hides the other, which
    // could remain from an earlier death.
    if (engine::GameObject* death = _goToEnableOnDeath.get()) death->SetActive(false);
    if (engine::GameObject* suicide = _goToEnableOnSuicide.get()) suicide->SetActive(false);
    OnLocalPlayerWasKilledBy(PawnHealth::LastKillerOfLocalPlayer());
}

void KilledByLabel::OnLocalPlayerWasKilledBy(int id) {
    engine::ui::Text* name = _killerNameText.get();
    if (id == Network::localPlayerId()) {
        if (engine::GameObject* suicide = _goToEnableOnSuicide.get()) suicide->SetActive(true);
        if (name) name->text.clear();
        return;
    }
    if (engine::GameObject* death = _goToEnableOnDeath.get()) death->SetActive(true);
    if (!name) return;
    if (Network::offlineMode()) {
        name->text = kBotName;
        return;
    }
    // Cleared before the lookup, so an id with no matching player shows an empty name, not the
    // previous killer's.
    name->text.clear();
    if (const auto killer = Network::FindPlayer(id)) name->text = killer->nickname;
}

}  // namespace torvex
