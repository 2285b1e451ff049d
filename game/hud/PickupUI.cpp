#include "game/hud/PickupUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/match/PickupTrigger.h"
#include "game/match/Spawner.h"

namespace torvex {

void PickupUI::Awake() { HideConfirmation(nullptr); }

void PickupUI::ShowConfirmation(PickupTrigger* trigger) {
    mPickup = engine::Handle<PickupTrigger>(trigger);
    SetEnabled(true);
    ShowConfirmationButton();
}

void PickupUI::ShowConfirmationButton() {
    engine::ui::Button* button = _button.get();
    if (!button) return;
    // Removed first so that showing the button again never adds a second listener.
    button->onClick.Remove<&PickupUI::OnClick>(this);
    button->onClick.Add<&PickupUI::OnClick>(this);
    if (auto* text = button->GetComponentInChildren<engine::ui::Text>(true)) {
        const PickupTrigger* pickup = mPickup.get();
        text->text = pickup ? pickup->Message() : std::string();
    }
    button->gameObject().SetActive(true);
}

void PickupUI::HideConfirmation(PickupTrigger* trigger) {
    // A pickup that is already gone (taken, or its scene unloading) no longer owns the button.
    const PickupTrigger* owner = mPickup.get();
    if (trigger && owner && trigger != owner) return;
    if (engine::ui::Button* button = _button.get()) button->gameObject().SetActive(false);
    SetEnabled(false);
}

Spawner* PickupUI::MatchSpawner() {
    // A scene may build its widgets before its spawner: then it is found on first use.
    if (!_spawner) _spawner = engine::Handle<Spawner>(engine::Object::FindObjectOfType<Spawner>(true));
    return _spawner.get();
}

void PickupUI::LateUpdate() {
    const Spawner* spawner = MatchSpawner();
    if (!spawner || !spawner->IsLocalPlayerAlive()) HideConfirmation(nullptr);
}

void PickupUI::OnClick() {
    PickupTrigger* pickup = mPickup.get();
    const Spawner* spawner = MatchSpawner();
    if (pickup && spawner) pickup->ConfirmPickup(spawner->LocalPlayer());
}

}  // namespace torvex
