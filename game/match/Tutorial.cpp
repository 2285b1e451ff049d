#include "game/match/Tutorial.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/net/Network.h"
#include "engine/ui/Image.h"
#include "game/character/pawn/PawnComponent.h"
#include "game/character/pawn/PawnHealth.h"
#include "game/character/pawn/PawnMovement.h"
#include "game/character/pawn/PawnShooting.h"
#include "game/character/pawn/PawnWeaponModels.h"
#include "game/character/weapons/HitBox.h"
#include "game/character/weapons/WeaponParams.h"
#include "game/foundation/ObjectExtensions.h"
#include "game/foundation/StickArea.h"
#include "game/foundation/TouchArea.h"
#include "game/foundation/TouchButton.h"
#include "game/foundation/TouchInput.h"

namespace torvex {

using engine::Wait;

namespace {

void SetShown(const engine::Handle<TouchButton>& button, bool shown) {
    if (TouchButton* b = button.get()) b->gameObject().SetActive(shown);
}

}  // namespace

void Tutorial::Awake() {
    WeaponParams::GetAll();
    PawnWeaponModels::InitTPWeapons();
}

void Tutorial::Start() { StartRoutine(Steps()); }

engine::Routine Tutorial::Steps() {
    co_await StartRoutine(SetUp());
    Init();
    co_await StartRoutine(Aiming());
    co_await StartRoutine(Movement());
    co_await StartRoutine(Grenade());
    // The areas stay on and the grenade button shown; leaving is up to the scene's other controls.
}

engine::Routine Tutorial::SetUp() {
    engine::net::Network::SetOfflineMode(true);
    AttachPawn();
    TouchInput::Show();
    if (engine::GameObject* pawn = _pawn.get()) {
        // The player's own pawn is never a target, not even of its own shots.
        for (HitBox* box : pawn->GetComponentsInChildren<HitBox>()) engine::Object::Destroy(box);
        if (auto* shooting = pawn->GetComponent<PawnShooting>()) {
            shooting->NetworkDisabled = true;
            // The attach cleared the grenades of the life; without them the last step's button could
            // never throw.
            shooting->SetHasGrenades(true);
            shooting->InitWeapons(_weaponIds);
        }
        if (auto* movement = pawn->GetComponent<PawnMovement>()) movement->SetInputEnabled(true);
        if (auto* health = pawn->GetComponent<PawnHealth>()) health->TestForceAlive();
    }
    co_await Wait::Frame();
}

// The attach protocol of a body without a network object: one record for the local player's own pawn,
// given only to the components that are enabled, in two passes.
void Tutorial::AttachPawn() {
    engine::GameObject* pawn = _pawn.get();
    if (!pawn) return;
    auto view = std::make_shared<PawnComponent::ViewInfo>();
    view->isMine = true;
    std::vector<engine::Handle<PawnComponent>> parts;
    for (PawnComponent* c : pawn->GetComponents<PawnComponent>()) parts.emplace_back(c);
    for (auto& part : parts) {
        if (!part || !part->enabled()) continue;
        part->View = view;
        part->OnAttached();
    }
    for (auto& part : parts)
        if (part && part->enabled()) part->OnBeforeFirstUpdate();
}

void Tutorial::Init() {
    if (TouchArea* aiming = _aimingTouchArea.get()) aiming->SetEnabled(false);
    if (StickArea* movement = _movementTouchArea.get()) movement->SetEnabled(false);
    SetShown(_scopeButton, false);
    SetShown(_fireButton, false);
    SetShown(_grenadeButton, false);
}

void Tutorial::Highlight(engine::Behaviour* area, const engine::Color& color) {
    if (!area) return;
    if (auto* image = area->GetComponent<engine::ui::Image>()) image->color = color;
}

engine::Routine Tutorial::Aiming() {
    if (TouchArea* aiming = _aimingTouchArea.get()) aiming->SetEnabled(true);
    Highlight(_aimingTouchArea.get(), _areaHighlightColor);
    // The weapon fires by itself at a damageable target under the crosshair, so the fire button stays
    // hidden; the target's hit box destroys it once its health is gone.
    while (ObjectExtensions::Checked(_firstTarget.get())) co_await Wait::Frame();
    Highlight(_aimingTouchArea.get(), engine::Color::clear);
}

engine::Routine Tutorial::Movement() {
    if (StickArea* movement = _movementTouchArea.get()) movement->SetEnabled(true);
    Highlight(_movementTouchArea.get(), _areaHighlightColor);
    co_await Wait::Seconds(kMovementSeconds);
    Highlight(_movementTouchArea.get(), engine::Color::clear);
}

engine::Routine Tutorial::Grenade() {
    SetShown(_grenadeButton, true);
    co_await Wait::Frame();
}

}  // namespace torvex
