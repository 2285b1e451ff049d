#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/character/weapons/WeaponId.h"

namespace torvex {

// A test pose: holds a pawn body at this object's position, yaw 0 and pitch aimAngle, with the
// third-person model of weaponId in its hands.
class TestTPWepons final : public engine::Behaviour {
public:
    engine::Handle<engine::GameObject> pawn;
    WeaponId weaponId = WeaponId::CQ16;
    float aimAngle = 0.f;

    // Gives the body's health, animations, movement and weapon models a fresh identity that is not the
    // local player's own, keeps the health alive and shows the weapon.
    void Init();
    // An edit of the fields: the next frame runs Init again.
    void OnValidate() { mDirty = true; }

protected:
    void Awake() override;
    void Update() override;

private:
    bool mDirty = false;
};

}  // namespace torvex
