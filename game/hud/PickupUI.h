#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Button;
}

namespace torvex {

class PickupTrigger;
class Spawner;

// The button that confirms taking a pickup: shown with the pickup's message while the local player
// stands in its trigger and lives, hidden otherwise. Enabled exactly while a pickup is offered.
class PickupUI final : public engine::Behaviour {
public:
    engine::Handle<engine::ui::Button> _button;   // its text child shows the message
    engine::Handle<Spawner> _spawner;              // found on first use when the scene left it unset

    void ShowConfirmation(PickupTrigger* trigger);
    void ShowConfirmationButton();
    // Nothing when `trigger` is given and another trigger, still there, owns the button.
    void HideConfirmation(PickupTrigger* trigger);

    PickupTrigger* Offered() const { return mPickup.get(); }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void OnClick();
    Spawner* MatchSpawner();

    engine::Handle<PickupTrigger> mPickup;   // kept after hiding
};

}  // namespace torvex
