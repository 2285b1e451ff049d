#pragma once
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Event.h"
#include "engine/core/PerClient.h"
#include "game/character/pawn/PawnComponent.h"
#include "game/character/weapons/WeaponId.h"
#include "game/foundation/BoolVariable.h"

namespace torvex {

// The pawn's shooting component: the local player's weapons and their input, and the network messages
// that show the other players what the weapon does.
class PawnShooting final : public PawnComponent {
public:
    // True while the local pawn may shoot.
    engine::AssetRef<BoolVariable> _isShootingEnabled;

    // The weapon the local pawn took in hand.
    static inline engine::PerClient<engine::Event<WeaponId>> LocalPlayerWeaponSwitched;
    // Each shot of the local pawn.
    static inline engine::PerClient<engine::Event<>> LocalPlayerShot;
    // A reload of the local pawn finished.
    static inline engine::PerClient<engine::Event<>> LocalPlayerReload;
    // The ammunition text of the weapon in hand changed.
    static inline engine::PerClient<engine::Event<const std::string&>> WeaponStateChanged;

    // Counts as the fire button held for one frame.
    bool FireRequested = false;

    // Starts a life's armament; the list is not empty and ends with the knife.
    void InitWeapons(const std::vector<WeaponId>& equippedWeapons);

    // Nothing for a dead pawn; otherwise the component runs again and shooting is allowed.
    void Enable();
    // No shooting, as while the pawn climbs a ladder or after its death.
    void Disable();

    // The attacker's shot effects on this client, at most once a frame.
    void OnHitscanShotMessage();

    void OnAttached() override;
};

}  // namespace torvex
