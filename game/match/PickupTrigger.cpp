/*
 * Shows a shared confirmation prompt when the local player's living pawn enters the volume, and
 * hides it when the pawn leaves or the trigger is disabled. The prompt is given this trigger,
 * whose ConfirmPickup passes the taker on to the Pickup on the same object.
 */
#include "game/match/PickupTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/character/pawn/PawnHealth.h"
#include "game/foundation/LayerUtils.h"
#include "game/hud/PickupUI.h"
#include "game/match/IPickupAction.h"
#include "game/match/Pickup.h"

namespace torvex {

void PickupTrigger::Start() {
    // The search is repeated only when the shared handle is empty, as it is once an earlier
    // scene's button has been destroyed.
    if (!sPickupUI->get()) *sPickupUI = engine::Handle<PickupUI>(engine::Object::FindObjectOfType<PickupUI>(true));
}

std::string PickupTrigger::Message() const {
    const auto* action = GetComponent<IPickupAction>();
    return action ? action->Message() : std::string();
}

void PickupTrigger::ConfirmPickup(engine::GameObject* taker) {
    if (!taker) return;
    if (auto* pickup = GetComponent<Pickup>()) pickup->TryTake(taker);
}

bool PickupTrigger::IsLivingLocalPawn(engine::Collider& other) {
    if (!LayerUtils::IsInLayer(other.gameObject(), "LocalPlayer")) return false;
    // The collider may sit on a child of the pawn, so the health is looked up through its parents.
    PawnHealth* health = other.GetComponentInParent<PawnHealth>();
    return health && !health->IsKilled();
}

void PickupTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!IsLivingLocalPawn(other)) return;
    if (PickupUI* ui = sPickupUI->get()) ui->ShowConfirmation(this);
}

void PickupTrigger::OnTriggerExit(engine::Collider& other) {
    // Life is not tested here: a pawn killed inside the volume must still clear the prompt on its
    // way out.
    if (!LayerUtils::IsInLayer(other.gameObject(), "LocalPlayer")) return;
    if (PickupUI* ui = sPickupUI->get()) ui->HideConfirmation(this);
}

void PickupTrigger::OnDisable() {
    // Withdraws the offer when the trigger goes away with the pawn still inside, without relying
    // on an exit event.
    if (PickupUI* ui = sPickupUI->get()) ui->HideConfirmation(this);
}

}  // namespace torvex
