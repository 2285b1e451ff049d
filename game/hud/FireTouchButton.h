#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"

namespace engine::ui {
class Image;
}

namespace torvex {

class WeaponState;

// Greys the fire button's bullet while the weapon cannot fire; the colour changes only when that flips.
class FireTouchButton final : public engine::Behaviour {
public:
    engine::Handle<WeaponState> _weaponState;   // the scene's; WeaponState::Instance when unset
    engine::Handle<engine::ui::Image> _bulletImage;
    engine::Color _fireDisabledColor{0.5f, 0.5f, 0.5f, 1.f};

protected:
    void Start() override;
    void LateUpdate() override;

private:
    engine::Color mInitialColor;
    bool mCouldShoot = false;
};

}  // namespace torvex
