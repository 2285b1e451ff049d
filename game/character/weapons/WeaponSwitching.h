#pragma once

namespace torvex {

// The local player's first-person weapon view: which weapon is in hand and what it is doing. Until the
// view is built there is never a weapon in hand, so nothing reloads and nothing has to wait for it.
class WeaponSwitching {
public:
    // Whether the weapon in hand is reloading; false while there is none.
    static bool IsReloading() { return false; }
};

}  // namespace torvex
