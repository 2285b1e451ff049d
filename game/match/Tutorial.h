#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "game/character/weapons/WeaponId.h"

namespace engine {
class GameObject;
}

namespace torvex {

class StickArea;
class TouchArea;
class TouchButton;

// Teaches aiming, moving and throwing a grenade with a pawn that lives on this device only: it turns
// offline play on, brings the scene's pawn body to life without a network object, then opens the touch
// controls one at a time: the look pad until the first target is shot, the stick for 5 s, then the
// grenade button. It shows no texts; instructions and the way out are the scene's.
class Tutorial final : public engine::Behaviour {
public:
    static constexpr float kMovementSeconds = 5.f;

    engine::Handle<engine::GameObject> _pawn;             // a pawn body of the pawn template
    std::vector<WeaponId> _weaponIds;                    // the pawn's armament; ends with the knife
    // Each carries the image that the step tints; the movement area is the floating stick's.
    engine::Handle<TouchArea> _aimingTouchArea;
    engine::Handle<StickArea> _movementTouchArea;
    engine::Color _areaHighlightColor{1.f, 0.f, 0.f, 1.f};
    engine::Handle<engine::GameObject> _firstTarget;     // shot in the aiming step
    engine::Handle<TouchButton> _grenadeButton;
    engine::Handle<TouchButton> _fireButton;
    engine::Handle<TouchButton> _scopeButton;
    engine::Handle<TouchButton> _reloadButton;           // never touched by the steps

    // Both areas off; the scope, fire and grenade buttons hidden.
    void Init();

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine Steps();
    engine::Routine SetUp();
    engine::Routine Aiming();
    engine::Routine Movement();
    engine::Routine Grenade();

    void AttachPawn();
    void Highlight(engine::Behaviour* area, const engine::Color& color);
};

}  // namespace torvex
