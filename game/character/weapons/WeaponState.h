#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/PerClient.h"

namespace torvex {

// The local weapon's state that the fire button shows, one per match scene. The shooting component
// writes HasAmmo, the first-person model IsReloading and NextTimeAfterShotAndPump; both reach it
// through Instance.
class WeaponState final : public engine::Behaviour {
public:
    // The last WeaponState that woke; never cleared.
    static inline engine::PerClient<engine::Handle<WeaponState>> Instance;

    float NextTimeAfterShotAndPump = 0.f;   // game time from which the weapon may fire again
    bool IsReloading = false;
    bool HasAmmo = false;

protected:
    void Awake() override { *Instance = this; }
};

}  // namespace torvex
