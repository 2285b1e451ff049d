#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "game/character/weapons/WeaponId.h"

namespace engine {
class GameObject;
}

namespace torvex {

class PositionSpring;
class RotationSpring;

// A first-person weapon that sways and kicks on springs: the model hangs under a "sway xform" child,
// the position and rotation springs drive this object, the sway spring the child. Nothing in the game
// makes its model, so its physics step has nothing to move.
class FPWeapon final : public engine::Behaviour {
public:
    WeaponId _weaponId = WeaponId::Knife;
    std::string _modelTemplate;   // name of the engine::Templates builder of the weapon's model
    engine::Vector3 _recoilPositionForce{0.5f, 0.5f, 5.f};
    engine::Vector3 _recoilRotationForce{0.5f, 0.5f, 5.f};

    FPWeapon();
    ~FPWeapon() override;

    // Makes the model once (later calls return the same one) and puts the springs at rest.
    engine::GameObject* InstantiateModel();
    void UpdateSway(const engine::Vector3& force);
    void PlayShotProceduralAnimation();

protected:
    void FixedUpdate() override;

private:
    engine::Handle<engine::GameObject> mSwayTransformParent;
    engine::Handle<engine::GameObject> mModel;
    std::unique_ptr<RotationSpring> mSwaySpring;
    std::unique_ptr<RotationSpring> mRotationSpring;
    std::unique_ptr<PositionSpring> mPositionSpring;
};

}  // namespace torvex
