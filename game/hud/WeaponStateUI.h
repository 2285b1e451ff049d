#pragma once
#include <string>

#include "game/hud/TextComponent.h"

namespace torvex {

// The ammunition text of the weapon in hand, from the shooting's WeaponStateChanged. Disabling it
// leaves its object shown.
class WeaponStateUI final : public TextComponent {
public:
    bool AutoGameObjectDeactivation() const override { return false; }
    void OnLocalWeaponStateChanged(const std::string& text);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace torvex
